/*
 * Cuts, joins, trims, folds and pads text. The char overload of Split, SplitNonEmpty and
 * ReplaceAll build on the string Split, while SplitLines scans for itself because a break can be
 * one or two bytes. Case changes go through ShiftLetters and padding through Padding.
 */
#include "engine/text/string_helpers.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/text/unicode.h"

namespace engine {
namespace {

// Works byte by byte, yet leaves other UTF-8 characters whole: their bytes are 0x80 or above,
// outside both letter ranges.
std::string ShiftLetters(std::string_view text, char fromA, char toA) {
    constexpr int LETTERS = 26;
    std::string result(text);
    for (char& c : result) {
        if (c >= fromA && c < fromA + LETTERS) c = static_cast<char>(c - fromA + toA);
    }
    return result;
}

// Measures in UTF-16 units, not bytes: "é" is two bytes but one unit, so a width of 3 adds two
// fills.
std::string Padding(std::string_view text, int width, char fill) {
    const int length = Utf16Length(text);
    // Without the comparison, a text longer than the width would give a negative count, which
    // turns into a huge string size.
    return std::string(width > length ? width - length : 0, fill);
}

}  // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would match at 0 and remove nothing, looping forever; skipping the loop
    // returns the text as a single piece.
    while (!separator.empty()) {
        const size_t end = text.find(separator);
        if (end == std::string_view::npos) break;
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    // What follows the last separator is a piece even when empty: "a,b," gives "a", "b" and "",
    // and empty text gives one empty piece.
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> SplitNonEmpty(std::string_view text, char separator) {
    auto pieces = Split(text, separator);
    std::erase(pieces, "");
    return pieces;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t end = std::min(text.find_first_of("\r\n"), text.size());
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end);
        // The order makes CR LF one break. LF CR counts as two, so "a\n\rb" gives "a", "" and "b".
        if (text.starts_with('\r')) text.remove_prefix(1);
        if (text.starts_with('\n')) text.remove_prefix(1);
    }
    return lines;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // Inserted text is not searched again, so replacing "a" with "aa" ends. An empty `from` leaves
    // the text unchanged, since Split does not cut it.
    return Join(Split(text, from), to);
}

std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Folding keeps the byte count, so texts of different sizes cannot match and need no folded
    // copies.
    return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    // Folding to upper case puts '_' after the letters; folding to lower case would put it before
    // them.
    return ToUpper(a).compare(ToUpper(b));
}

std::string PadLeft(std::string_view text, int width, char fill) {
    return Padding(text, width, fill).append(text);
}

std::string PadRight(std::string_view text, int width, char fill) {
    return std::string(text) + Padding(text, width, fill);
}

}  // namespace engine
