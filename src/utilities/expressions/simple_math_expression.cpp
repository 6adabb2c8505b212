/*
 * Reorders an infix formula into postfix with a stack of pending operators, then evaluates it with
 * a stack of values. The constructor hands ParseExpression callbacks that send operands straight
 * to `_rpnTokens` and hold operators and open brackets back until precedence, a comma or a closing
 * bracket releases them, so "1+2*3" is stored as 1 2 3 * +. Evaluation walks those tokens without
 * changing them: numbers are pushed, built-ins replace their operands with a result, and other
 * names go to the caller's handler. A formula is good when exactly one value remains.
 */
#include "utilities/expressions/simple_math_expression.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/math/scalar.h"

namespace VeltoEngine {
namespace {

using Operator = SimpleMathExpression::Operator;

// The parser reports both minuses as "-" and tells them apart by arity. Postfix tokens carry no
// arity, so the prefix one needs a name of its own.
constexpr std::string_view NEGATE = "~";
// Cannot clash with a function name, which begins with a letter or an underscore. CloseBracket
// relies on that.
constexpr std::string_view PLAIN_BRACKET = "(";

std::span<const Operator> Operators() {
    static const Operator _sOperators[] = {
        {"+", 1, true}, {"-", 1, true}, {"*", 2, true}, {"/", 2, true}, {"^", 3, false}, {"~", 4, false},
    };
    return _sOperators;
}

struct BuiltIn {
    std::string_view name;
    int operandCount;
    float (*apply)(float a, float b);
};

// Searched by name during evaluation. One-operand entries ignore their second argument, and
// two-operand entries receive them in written order, so atan2 takes y first.
constexpr BuiltIn BUILT_INS[] = {
    {"+", 2, [](float a, float b) { return a + b; }},
    {"-", 2, [](float a, float b) { return a - b; }},
    {"*", 2, [](float a, float b) { return a * b; }},
    {"/", 2, [](float a, float b) { return a / b; }},
    {"^", 2, [](float a, float b) { return std::pow(a, b); }},
    {NEGATE, 1, [](float v, float) { return -v; }},
    {"sin", 1, [](float v, float) { return std::sin(v); }},
    {"cos", 1, [](float v, float) { return std::cos(v); }},
    {"tan", 1, [](float v, float) { return std::tan(v); }},
    {"asin", 1, [](float v, float) { return std::asin(v); }},
    {"acos", 1, [](float v, float) { return std::acos(v); }},
    {"atan", 1, [](float v, float) { return std::atan(v); }},
    {"atan2", 2, [](float y, float x) { return std::atan2(y, x); }},
    {"sqrt", 1, [](float v, float) { return std::sqrt(v); }},
    {"abs", 1, [](float v, float) { return std::abs(v); }},
    {"sign", 1, [](float v, float) { return engine::Sign(v); }},
    {"int", 1, [](float v, float) { return static_cast<float>(engine::ToInt(v)); }},
    {"min", 2, [](float a, float b) { return a < b ? a : b; }},
    {"max", 2, [](float a, float b) { return a > b ? a : b; }},
};

class ValueStack final : public SimpleMathExpression::IValueStack {
public:
    explicit ValueStack(std::size_t capacity) { _values.reserve(capacity); }

    void PushValues(std::span<const float> values) override {
        _values.insert(_values.end(), values.begin(), values.end());
    }

    // Checks both sizes before touching anything, so a failed pop leaves the stack as it was. A
    // count of zero or less succeeds at once.
    bool PopValues(int popCount, std::span<float> values) override {
        if (popCount <= 0) return true;
        if (std::ssize(_values) < popCount || std::ssize(values) < popCount) return false;
        std::copy(_values.end() - popCount, _values.end(), values.begin());
        _values.resize(_values.size() - popCount);
        return true;
    }

    void Push(float value) { _values.push_back(value); }

    // For "7-2" the operands arrive as {7, 2}, not in popping order. With one operand the second
    // stays 0.
    bool Apply(const BuiltIn& builtIn) {
        std::array<float, 2> operands{};
        if (!PopValues(builtIn.operandCount, operands)) return false;
        Push(builtIn.apply(operands[0], operands[1]));
        return true;
    }

    // None for an empty formula, and also when values are left over.
    std::optional<float> OnlyValue() const { return _values.size() == 1 ? std::optional(_values[0]) : std::nullopt; }

private:
    std::vector<float> _values;
};

bool IsBracket(const Operator& op) {
    return op._prec == SimpleMathExpression::OPERATOR_PRECEDENCE_OPEN_BRACKET;
}

// Decides whether a pending operator must be output before a new one is pushed. "8-3-2" releases
// the first minus and gives 3, while "2^3^2" keeps the first ^ waiting and gives 2^9 = 512.
// Brackets carry the highest precedence number, so they must be ruled out first or any operator
// would push them out.
bool GoesBefore(const Operator& earlier, const Operator& later) {
    return !IsBracket(earlier) && (earlier._prec > later._prec || (earlier._prec == later._prec && earlier._left));
}

}  // namespace

SimpleMathExpression::SimpleMathExpression(std::string expr, EParseOptions parseOptions)
    : _expr(std::move(expr)), _parseOptions(parseOptions) {
    CreateRpn();
}

const Operator* SimpleMathExpression::FindOperator(std::string_view opStr) const {
    if (_cachedOp && _cachedOp->_str == opStr) return _cachedOp;
    const auto found = std::ranges::find(Operators(), opStr, &Operator::_str);
    if (found == Operators().end()) return nullptr;
    // Points into the static table, so it stays valid when the expression is copied or moved.
    _cachedOp = &*found;
    return _cachedOp;
}

const Operator& SimpleMathExpression::RequireOperator(std::string_view op) const {
    const Operator* found = FindOperator(op);
    if (!found) throw Error(fmt::format("Unknown operator: {}", op));
    return *found;
}

void SimpleMathExpression::CreateRpn() {
    // Lives only while converting. A function call is held here as a bracket that carries the
    // function's name.
    OperatorStack pending;
    const auto openBracket = [&](std::optional<std::string_view> function) {
        pending.push_back({std::string(function.value_or(PLAIN_BRACKET)), OPERATOR_PRECEDENCE_OPEN_BRACKET});
    };
    const SimpleMathParser::Callbacks callbacks{
        .onNumber =
            [&](std::string_view text, float value) {
                _rpnTokens.push_back({std::string(text), value});
            },
        .onOperator = [&](std::string_view text, int arity) { PushOperator(pending, text, arity); },
        .onOpenParenthesis = openBracket,
        .onCloseParenthesis = [&] { CloseBracket(pending); },
        .onVariable = [&](std::string_view name) { _rpnTokens.push_back({std::string(name)}); },
        .onSeparator = [&] { OutputUpToBracket(pending); },
    };
    if (!ParseExpression(_expr, callbacks, _parseOptions)) throw Error("Failed to parse expression: " + _expr);
    // Open brackets go too, which is what completes "sin(1".
    while (!pending.empty()) OutputTop(pending);
}

void SimpleMathExpression::PushOperator(OperatorStack& pending, std::string_view text, int arity) {
    // Returns before the loop because the operand of a prefix minus is still to come, so nothing
    // pending can be complete yet. "2^-x" becomes 2 x ~ ^.
    if (arity == SimpleMathParser::ARITY_PREFIX) return pending.push_back(RequireOperator(NEGATE));
    const Operator& op = RequireOperator(text);
    while (!pending.empty() && GoesBefore(pending.back(), op)) OutputTop(pending);
    pending.push_back(op);
}

// A plain bracket is dropped, but a call is output after its arguments: "sin(x)*2" becomes x sin 2
// *.
void SimpleMathExpression::CloseBracket(OperatorStack& pending) {
    OutputUpToBracket(pending);
    if (pending.empty()) throw Error("Unmatched closing bracket in expression: " + _expr);
    if (pending.back()._str == PLAIN_BRACKET) return pending.pop_back();
    OutputTop(pending);
}

// Leaves the bracket in place. At the comma in "max(1+2,3)" this outputs the +, finishing the
// first argument while the call stays open for the second.
void SimpleMathExpression::OutputUpToBracket(OperatorStack& pending) {
    while (!pending.empty() && !IsBracket(pending.back())) OutputTop(pending);
}

void SimpleMathExpression::OutputTop(OperatorStack& pending) {
    _rpnTokens.push_back({std::move(pending.back()._str)});
    pending.pop_back();
}

// Arguments are not counted against the call: "min(1,2,3)" takes 2 and 3, leaves 1 below the
// result and so yields none. A handler must likewise pop as many values as its own function needs.
std::optional<float> SimpleMathExpression::EvaluateRpn(const DNamedTokenHandler& namedTokenHandler) const {
    ValueStack stack(_rpnTokens.size());
    for (const RpnToken& token : _rpnTokens) {
        if (token._value) {
            stack.Push(*token._value);
            continue;
        }
        // Built-ins are looked up first, so a handler cannot redefine "sin" or "max".
        const auto builtIn = std::ranges::find(BUILT_INS, token._str, &BuiltIn::name);
        if (builtIn != std::end(BUILT_INS)) {
            if (!stack.Apply(*builtIn)) return std::nullopt;
        } else if (!namedTokenHandler || !namedTokenHandler(token._str, stack)) {
            throw Error("Unhandled token: " + token._str);
        }
    }
    return stack.OnlyValue();
}

bool SimpleMathExpression::TryEvaluate(const DNamedTokenHandler& namedTokenHandler, float& result) const {
    const std::optional<float> value = EvaluateRpn(namedTokenHandler);
    // A failure overwrites `result` with 0 rather than leaving the caller's value.
    result = value.value_or(0);
    return value.has_value();
}

float SimpleMathExpression::Evaluate(const DNamedTokenHandler& namedTokenHandler) const {
    const std::optional<float> value = EvaluateRpn(namedTokenHandler);
    if (!value) throw Error("Failed to evaluate expression: " + _expr);
    return *value;
}

float SimpleMathExpression::EvaluateForX(float x) const {
    return Evaluate([x](const std::string& name, IValueStack& stack) {
        if (name != "x" && name != "X") throw Error("Unexpected variable: " + name);
        // The span refers to the lambda's own `x`, which is enough because ValueStack copies the
        // values.
        stack.PushValues({&x, 1});
        return true;
    });
}

bool SimpleMathExpression::TryEvaluate(std::string expr, EParseOptions parseOptions,
                                       const DNamedTokenHandler& namedTokenHandler, float& result) {
    return SimpleMathExpression(std::move(expr), parseOptions).TryEvaluate(namedTokenHandler, result);
}

float SimpleMathExpression::Evaluate(std::string expr, EParseOptions parseOptions,
                                     const DNamedTokenHandler& namedTokenHandler) {
    return SimpleMathExpression(std::move(expr), parseOptions).Evaluate(namedTokenHandler);
}

float SimpleMathExpression::EvaluateForX(std::string expr, float x) {
    return SimpleMathExpression(std::move(expr), EParseOptions::ALGEBRA).EvaluateForX(x);
}

}  // namespace VeltoEngine
