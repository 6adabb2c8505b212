/*
 * Writes floating-point values as short text and reads numbers and bools back, through
 * std::to_chars and std::from_chars, which ignore the locale. Both ToText overloads use RealToText
 * to choose between plain and exponent form. Parse strips outer blanks, then picks the bool or the
 * number reader by type.
 */
#include "engine/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

template <class Real>
std::string Shortest(Real value, std::chars_format format) {
    // RealToText asks for the fixed form only within a narrow range of exponents, so the text
    // stays well below this size.
    char buffer[64];
    return {buffer, std::to_chars(std::begin(buffer), std::end(buffer), value, format).ptr};
}

/// Values of `maxPlainDigits` digits or more, and those below 0.0001, are written with an exponent.
template <class Real>
std::string RealToText(Real value, int maxPlainDigits) {
    constexpr int MIN_PLAIN_EXPONENT = -4;
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    // The exponent is read from the written digits. As a double, 1500 gives "1.5e+03", and 3 is in
    // range, so it becomes "1500"; 1e20 stays scientific as "1E+20".
    std::string scientific = Shortest(value, std::chars_format::scientific);
    const std::size_t mark = scientific.find('e');
    const int exponent = std::stoi(scientific.substr(mark + 1));
    if (exponent >= MIN_PLAIN_EXPONENT && exponent < maxPlainDigits) return Shortest(value, std::chars_format::fixed);
    scientific[mark] = 'E';
    return scientific;
}

std::string_view WithoutBlanks(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\n\v\f\r";
    // All-blank text finds no first character, and min turns that npos into the full size. On the
    // empty rest, npos + 1 wraps to 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(BLANKS), text.size()));
    return text.substr(0, text.find_last_not_of(BLANKS) + 1);
}

std::optional<bool> ParseBool(std::string_view text) {
    const auto is = [text](std::string_view word) {
        // Setting the blank's bit turns A-Z into a-z. The words hold only lowercase letters, so
        // nothing but a letter's two cases can match.
        return std::ranges::equal(text, word, [](char given, char lower) { return (given | ' ') == lower; });
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

// ParseNumber calls this once from_chars has accepted a non-finite spelling. That accepts "inf" or
// "nan" too; only the spellings that ToText writes pass here.
template <class Real>
std::optional<Real> ParseNonFinite(std::string_view text) {
    if (text == "NaN") return std::numeric_limits<Real>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<Real>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<Real>::infinity();
    return std::nullopt;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    // from_chars takes no leading plus, so one is dropped. "+-5" keeps its plus and fails, where
    // dropping it would read -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars succeeds on "12px" and stops at the 'p', so the end has to be checked as well.
    // Overflow, such as 300 for an unsigned char, comes back as an error.
    if (error != std::errc() || stop != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) return ParseNonFinite<Number>(text);
    }
    return value;
}

}  // namespace

// The limit is 9 digits for float but 15 for double: as a float 1e8 is "100000000" and 1e9 is
// "1E+09", while a double stays plain up to 1e14.
std::string ToText(float value) {
    return RealToText(value, std::numeric_limits<float>::max_digits10);
}

std::string ToText(double value) {
    return RealToText(value, std::numeric_limits<double>::digits10);
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(WithoutBlanks(text));
    } else {
        return ParseNumber<T>(WithoutBlanks(text));
    }
}

// Parse is defined in this file, so other files can link only against the types listed here. The
// two char types read numbers: "65" gives 65, not the character '6'.
template std::optional<bool> Parse(std::string_view);
template std::optional<signed char> Parse(std::string_view);
template std::optional<unsigned char> Parse(std::string_view);
template std::optional<short> Parse(std::string_view);
template std::optional<unsigned short> Parse(std::string_view);
template std::optional<int> Parse(std::string_view);
template std::optional<unsigned> Parse(std::string_view);
template std::optional<long> Parse(std::string_view);
template std::optional<unsigned long> Parse(std::string_view);
template std::optional<long long> Parse(std::string_view);
template std::optional<unsigned long long> Parse(std::string_view);
template std::optional<float> Parse(std::string_view);
template std::optional<double> Parse(std::string_view);

}  // namespace engine
