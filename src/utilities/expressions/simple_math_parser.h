#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// Cuts an infix expression into tokens.
namespace VeltoEngine::SimpleMathParser {

enum class EParseOptions {
    NONE = 0,
    /// "2x" and "(1)(2)" are products.
    IMPLICIT_MULTIPLICATION = 1,
    /// "xy" is x followed by y.
    SINGLE_LETTER_VARIABLES = 2,
    ALGEBRA = IMPLICIT_MULTIPLICATION | SINGLE_LETTER_VARIABLES,
    PROGRAM = NONE,
};

inline constexpr int ARITY_INFIX = 0;
inline constexpr int ARITY_PREFIX = -1;

/// One is called for each token, in text order. Any may be left empty.
struct Callbacks {
    std::function<void(std::string_view text, float value)> onNumber;
    std::function<void(std::string_view text, int arity)> onOperator;
    /// None for a plain bracket.
    std::function<void(std::optional<std::string_view> functionName)> onOpenParenthesis;
    std::function<void()> onCloseParenthesis;
    std::function<void(std::string_view name)> onVariable;
    std::function<void()> onSeparator;
    /// Always the last, with where tokenising stopped in the text without its whitespace.
    std::function<void(int position)> onEnd;
};

/// False at a character that cannot stand where it does; an expression that merely stops short is not an error.
/// Whitespace is removed only from a text that holds a space.
bool ParseExpression(std::string_view expr, const Callbacks& callbacks, EParseOptions parseOptions);

// Whether such a token begins at `start`. The results are cleared when it does not.

/// A number may begin with '-'.
bool IsNumber(std::string_view str, int start, int& length, float& value);
bool IsOperator(std::string_view str, int start, bool isExpectingInfixOrPostfix, int& length, int& arity);
bool IsName(std::string_view str, int start, int& length, std::string& name, bool& isFunction, EParseOptions options);

}  // namespace VeltoEngine::SimpleMathParser
