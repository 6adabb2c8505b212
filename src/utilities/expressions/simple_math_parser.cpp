/*
 * Scans an expression from left to right in two alternating states: an operand is due, or one has
 * just ended. The state decides what a character may mean, above all whether "-" is a sign or a
 * subtraction. Tokeniser recognises each token with IsNumber, IsName and IsOperator, tells the
 * matching callback, then advances and sets the next state. Precedence and the matching of
 * brackets are left to the callbacks.
 */
#include "utilities/expressions/simple_math_parser.h"

#include "engine/text/number_text.h"

namespace VeltoEngine::SimpleMathParser {
namespace {

constexpr std::string_view WHITESPACE = " \t\n\v\f\r";
constexpr std::string_view INFIX_OPERATORS = "%*+-/^";

bool Has(EParseOptions options, EParseOptions flag) {
    return (static_cast<int>(options) & static_cast<int>(flag)) != 0;
}

/// The character there, or a zero beyond either end.
char At(std::string_view str, int index) {
    return index >= 0 && index < std::ssize(str) ? str[index] : '\0';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int SkipDigits(std::string_view str, int index) {
    while (IsDigit(At(str, index))) ++index;
    return index;
}

// Calling an empty std::function would throw, so callbacks that are not set are skipped.
void Tell(const auto& callback, auto... arguments) {
    if (callback) callback(arguments...);
}

class Tokeniser {
public:
    Tokeniser(std::string_view text, const Callbacks& callbacks, EParseOptions options)
        : _text(text), _callbacks(callbacks), _options(options) {}

    // Stops at the first character that does not fit and still reports the position: "2$" ends at
    // 1. An empty text succeeds at 0.
    bool Run() {
        bool isGood = true;
        while (isGood && _position < std::ssize(_text)) isGood = _isAfterOperand ? TakeAfterOperand() : TakeOperand();
        Tell(_callbacks.onEnd, _position);
        return isGood;
    }

private:
    bool TakeOperand() {
        // Numbers come before operators, so "-2" is one number, while the minus of "-x" reaches
        // TakeOperator as a prefix.
        if (IsAtNumber()) {
            Tell(_callbacks.onNumber, Token(), _number);
            return EndOperand(_length);
        }
        if (IsAtName()) {
            if (_isFunction) {
                Tell(_callbacks.onOpenParenthesis, Token());
                // The extra character is the "(" that IsName saw after the name. An operand must
                // follow, so "f()" fails at the ")".
                return ExpectOperand(_length + 1);
            }
            Tell(_callbacks.onVariable, Token());
            return EndOperand(_length);
        }
        if (IsAt('(')) {
            Tell(_callbacks.onOpenParenthesis, std::nullopt);
            return ExpectOperand(1);
        }
        return TakeOperator();
    }

    bool TakeAfterOperand() {
        // Must come before the product check below. IsNumber accepts a leading minus, so "3-2"
        // would otherwise be read as 3 * -2.
        if (TakeOperator()) return true;
        if (IsAt(')')) {
            Tell(_callbacks.onCloseParenthesis);
            return EndOperand(1);
        }
        if (IsAt(',')) {
            Tell(_callbacks.onSeparator);
            return ExpectOperand(1);
        }
        if (!Has(_options, EParseOptions::IMPLICIT_MULTIPLICATION)) return false;
        if (!IsAtNumber() && !IsAtName() && !IsAt('(')) return false;
        // Nothing is consumed. Only the state changes, and the next round reads the same character
        // as an operand. The product has the precedence of a written one, so "1/2x" means (1/2)*x.
        Tell(_callbacks.onOperator, "*", ARITY_INFIX);
        return ExpectOperand(0);
    }

    bool TakeOperator() {
        int arity = 0;
        if (!IsOperator(_text, _position, _isAfterOperand, _length, arity)) return false;
        Tell(_callbacks.onOperator, Token(), arity);
        return ExpectOperand(_length);
    }

    bool EndOperand(int length) { return Advance(length, true); }
    bool ExpectOperand(int length) { return Advance(length, false); }

    bool Advance(int length, bool isAfterOperand) {
        _position += length;
        _isAfterOperand = isAfterOperand;
        return true;
    }

    bool IsAt(char c) const { return At(_text, _position) == c; }
    bool IsAtNumber() { return IsNumber(_text, _position, _length, _number); }
    bool IsAtName() { return IsName(_text, _position, _length, _name, _isFunction, _options); }
    std::string_view Token() const { return _text.substr(_position, _length); }

    std::string_view _text;
    const Callbacks& _callbacks;
    EParseOptions _options;
    int _position = 0;
    bool _isAfterOperand = false;

    // The token last recognised.
    int _length = 0;
    float _number = 0;
    std::string _name;
    bool _isFunction = false;
};

}  // namespace

bool ParseExpression(std::string_view expr, const Callbacks& callbacks, EParseOptions parseOptions) {
    // The views given to callbacks point into this local copy, so a callback that keeps a token
    // must copy it.
    std::string text(expr);
    // Removal joins what the spaces kept apart: "1 2" is read as 12.
    if (text.find(' ') != text.npos) std::erase_if(text, [](char c) { return WHITESPACE.find(c) != WHITESPACE.npos; });
    return Tokeniser(text, callbacks, parseOptions).Run();
}

// Takes an optional minus, digits, and a point with more digits, but no exponent: of "2e3" only
// the 2 is taken. For "-x" the slice is just "-", and Parse has the last word on it.
bool IsNumber(std::string_view str, int start, int& length, float& value) {
    int end = SkipDigits(str, At(str, start) == '-' ? start + 1 : start);
    if (At(str, end) == '.') end = SkipDigits(str, end + 1);
    const auto parsed = end > start ? engine::Parse<float>(str.substr(start, end - start)) : std::nullopt;
    length = parsed ? end - start : 0;
    value = parsed.value_or(0);
    return parsed.has_value();
}

bool IsOperator(std::string_view str, int start, bool isExpectingInfixOrPostfix, int& length, int& arity) {
    const std::string_view allowed = isExpectingInfixOrPostfix ? INFIX_OPERATORS : "-";
    // The zero that At gives beyond the end is never found here, since a string_view leaves out
    // the literal's terminator.
    const bool isOperator = allowed.find(At(str, start)) != allowed.npos;
    length = isOperator ? 1 : 0;
    arity = isOperator && !isExpectingInfixOrPostfix ? ARITY_PREFIX : ARITY_INFIX;
    return isOperator;
}

bool IsName(std::string_view str, int start, int& length, std::string& name, bool& isFunction, EParseOptions options) {
    length = 0;
    name.clear();
    isFunction = false;
    const bool hasShortVariables = Has(options, EParseOptions::SINGLE_LETTER_VARIABLES);
    if (!IsLetter(At(str, start)) && (At(str, start) != '_' || hasShortVariables)) return false;

    const auto continuesName = [](char c) { return IsLetter(c) || IsDigit(c) || c == '_'; };
    while (continuesName(At(str, start + length))) ++length;
    // With both options a single letter before a bracket is a factor, so "x(2)" is a product while
    // "sin(2)" is still a call.
    const bool isFactor = length == 1 && hasShortVariables && Has(options, EParseOptions::IMPLICIT_MULTIPLICATION);
    isFunction = At(str, start + length) == '(' && !isFactor;
    // The whole run is measured first because only its end shows whether it is a call. "xy" is
    // then cut to "x", leaving "y" for the next token, but "xsin(" stays one function name.
    if (hasShortVariables && !isFunction) length = 1;
    name = str.substr(start, length);
    return true;
}

}  // namespace VeltoEngine::SimpleMathParser
