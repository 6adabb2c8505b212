#pragma once

#include <span>
#include <stdexcept>
#include <vector>

#include "utilities/expressions/simple_math_parser.h"

namespace VeltoEngine {

/// An infix formula, converted once and evaluated many times. It has + - * / ^, and sin, cos, tan, asin, acos, atan,
/// atan2 (radians), sqrt, abs, sign, int, min and max. A leading minus binds tightest, so -2^2 is 4.
class SimpleMathExpression {
public:
    using EParseOptions = SimpleMathParser::EParseOptions;

    /// What every failure throws.
    class Error : public std::runtime_error {
    public:
        using runtime_error::runtime_error;
    };

    class IValueStack {
    public:
        virtual ~IValueStack() = default;
        /// The last ends on top.
        virtual void PushValues(std::span<const float> values) = 0;
        /// Fills `values` in the order of pushing. False, popping nothing, when either has too few.
        virtual bool PopValues(int popCount, std::span<float> values) = 0;
    };

    /// Gives a name its meaning, by popping any arguments and pushing the value. False for a name it does not know.
    using DNamedTokenHandler = std::function<bool(const std::string& name, IValueStack& valueStack)>;

    struct Operator {
        std::string _str;
        int _prec = 0;
        bool _left = false;
    };
    /// Marks an open bracket or call among the pending operators.
    static constexpr int OPERATOR_PRECEDENCE_OPEN_BRACKET = 10;

    SimpleMathExpression() = default;
    SimpleMathExpression(std::string expr, EParseOptions parseOptions);

    /// False only when operands are missing or left over: an unknown name still throws.
    bool TryEvaluate(const DNamedTokenHandler& namedTokenHandler, float& result) const;
    float Evaluate(const DNamedTokenHandler& namedTokenHandler) const;
    /// With "x" and "X" as the only variables.
    float EvaluateForX(float x) const;

    // The same for a text used once. EvaluateForX reads it as ALGEBRA.
    static bool TryEvaluate(std::string expr, EParseOptions parseOptions, const DNamedTokenHandler& namedTokenHandler,
                            float& result);
    static float Evaluate(std::string expr, EParseOptions parseOptions, const DNamedTokenHandler& namedTokenHandler);
    static float EvaluateForX(std::string expr, float x);

    /// Null for anything but + - * / ^ and "~", which stands for the leading minus.
    const Operator* FindOperator(std::string_view opStr) const;
    bool IsOperator(std::string_view token) const { return FindOperator(token) != nullptr; }
    int GetOperatorPrecedence(std::string_view op) const { return RequireOperator(op)._prec; }
    bool IsOperatorLeftAssociative(std::string_view op) const { return RequireOperator(op)._left; }

private:
    struct RpnToken {
        std::string _str;
        /// Only for a number.
        std::optional<float> _value;
    };
    using OperatorStack = std::vector<Operator>;

    const Operator& RequireOperator(std::string_view op) const;
    void CreateRpn();
    void PushOperator(OperatorStack& pending, std::string_view text, int arity);
    void CloseBracket(OperatorStack& pending);
    void OutputUpToBracket(OperatorStack& pending);
    void OutputTop(OperatorStack& pending);
    std::optional<float> EvaluateRpn(const DNamedTokenHandler& namedTokenHandler) const;

    std::string _expr;
    EParseOptions _parseOptions = EParseOptions::NONE;
    /// In postfix order.
    std::vector<RpnToken> _rpnTokens;
    mutable const Operator* _cachedOp = nullptr;
};

}  // namespace VeltoEngine
