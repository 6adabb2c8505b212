/*
 * Checks the expression evaluator, its tokeniser and the polynomial-like FunctionOfX by comparing
 * results, exact error texts and stop positions. Text goes through tokenising, then evaluation,
 * and names that are not built in are offered to a caller's handler that works on a value stack.
 * EvaluateForX supplies x and reads implied multiplication, while Evaluate with Options::NONE is
 * stricter. Fuzzed text closes the evaluator's part by allowing a value or an Expression::Error
 * and nothing else.
 */
#include "support/mutator.h"
#include "support/test_engine.h"
#include "utilities/expressions/function_of_x.h"
#include "utilities/expressions/simple_math_expression.h"

namespace {

using Expression = VeltoEngine::SimpleMathExpression;
using Options = Expression::EParseOptions;

TEST(Expression, FollowsPrecedenceAndTheRulesOfAlgebra) {
    // With x = 3, powers group from the right, so 2^3^2 is 2^9 = 512. A leading minus binds
    // tighter than the power, so -2^2 is (-2)^2 = 4. Neighbouring factors multiply, which makes
    // 2.5.3 read as 2.5 * .3 = 0.75. Function brackets left open at the end of the text are
    // accepted.
    const std::pair<const char*, float> cases[] = {
        {"2+3*4", 14},     {"(2+3)*4", 20},      {"2-3-4", -5},
        {"8/2/2", 2},      {"2^3^2", 512},       {"-2^2", 4},
        {"-x^2", 9},       {"2^-x", 0.125f},     {"--5", 5},
        {"2x", 6},         {"x(X+1)", 12},       {"3x^2", 27},
        {"2.5.3", 0.75f},  {"5.+-.5", 4.5f},     {"sin (0)\t+ x", 3},
        {"max(2,7)", 7},   {"min(4,-1)", -1},    {"sign(0)", 1},
        {"int(-2.7)", -2}, {"sqrt(abs(1-17", 4}, {"atan2(1,0)", engine::PI / 2},
    };
    for (const auto& [text, value] : cases) EXPECT_FLOAT_EQ(Expression::EvaluateForX(text, 3), value) << text;
}

TEST(Expression, SaysWhyItFails) {
    const std::pair<const char*, const char*> cases[] = {
        {"2+*3", "Failed to parse expression: 2+*3"},
        {"2 x", "Failed to parse expression: 2 x"},
        {"1\t+2", "Failed to parse expression: 1\t+2"},
        {"f()", "Failed to parse expression: f()"},
        {"~1", "Failed to parse expression: ~1"},
        {"5%2", "Unknown operator: %"},
        {"1)", "Unmatched closing bracket in expression: 1)"},
        {"(1+2", "Unhandled token: ("},
        {"xy", "Unhandled token: xy"},
        {"", "Failed to evaluate expression: "},
        {"max(1)", "Failed to evaluate expression: max(1)"},
        {"sin(1,2)", "Failed to evaluate expression: sin(1,2)"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([expression = text] { Expression::Evaluate(expression, Options::NONE, {}); },
                    testing::ThrowsMessage<Expression::Error>(testing::StrEq(message)));
    }
    // Under Options::NONE xy is one unknown token, but here it splits into x times y, so only y is
    // reported.
    EXPECT_THAT([] { Expression::EvaluateForX("xy", 1); },
                testing::ThrowsMessage<Expression::Error>(testing::StrEq("Unexpected variable: y")));

    float result = 1;
    // An incomplete expression returns false and zeroes the result, while text that cannot be
    // parsed still throws.
    EXPECT_FALSE(Expression::TryEvaluate("2+", Options::NONE, {}, result));
    EXPECT_EQ(result, 0);
    EXPECT_THROW(Expression::TryEvaluate("2+*", Options::NONE, {}, result), Expression::Error);
}

TEST(Expression, AHandlerGetsItsArgumentsInOrder) {
    const auto handler = [](const std::string& name, Expression::IValueStack& stack) {
        std::array<float, 2> both;
        // Asking for three values must fail and leave the stack as it was, or the request for two
        // that follows would not find 10 and 3. The handler pushes 10 - 3 = 7, and the outer 1
        // makes it 8.
        if (name != "_less" || stack.PopValues(3, both) || !stack.PopValues(2, both)) return false;
        stack.PushValues(std::array{both[0] - both[1]});
        return true;
    };
    EXPECT_EQ(Expression::Evaluate("1+_less(2*5,3)", Options::PROGRAM, handler), 8);
}

TEST(Expression, TheTokeniserTellsWhereItStopped) {
    int stop = -1;
    EXPECT_FALSE(ParseExpression("1 + 2 $ 3", {.onEnd = [&](int position) { stop = position; }}, Options::NONE));
    // Positions count from zero, so 3 is the index just after the plus sign.
    EXPECT_EQ(stop, 3);
}

TEST(Expression, FuzzedTextGivesAValueOrItsOwnError) {
    test::Fuzz({"-2.5x^2 + 3(x-1)/.5", "max(sin(x),int(-99999999999.7))", "((1,2)%_a1)", "atan2(--x,sqrt(0))"},
               [](const std::string& text) {
                   for (const Options options : {Options::NONE, Options::ALGEBRA}) {
                       try {
                           Expression(text, options).EvaluateForX(2);
                       } catch (const Expression::Error& error) {
                           // Another exception type would escape this handler, and an Error
                           // without a message also fails.
                           EXPECT_STRNE(error.what(), "");
                       }
                   }
               });
}

TEST(FunctionOfX, RunsAndDescribesItsTerms) {
    using Term = FunctionOfX::FunctionSegment;
    struct Case {
        FunctionOfX function;
        float atFour;
        const char* description;
    };
    // In the third case the flag selects the fractional exponent 0.5 over the whole exponent 9:
    // 0.5 * 4^0.5 + 4^3 = 1 + 64 = 65. Empty segments are skipped, and descriptions put the
    // highest power first whatever the order of the terms.
    Case cases[] = {
        {{}, 0, "0"},
        {{{Term{1, 0}, Term{-3, 1}, Term{2, 2}}}, 21, "2x^2 -3x + 1"},
        {{{Term{0.5f, 9, true, 0.5f}, Term{1, 3}}}, 65, "x^3 + 0.5x^0.5"},
        {{{Term{32, -2}}}, 2, "32x^-2"},
        {{{std::nullopt, Term{-1, 1}}}, -4, "-1x "},
    };
    for (Case& each : cases) {
        EXPECT_FLOAT_EQ(each.function.Run(4), each.atFour) << each.description;
        EXPECT_EQ(FunctionOfX::MakeFunctionDescriptionString(each.function._segments), each.description);
    }
}

}  // namespace
