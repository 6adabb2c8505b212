/*
 * Formats a number by a letter or by a picture. FormatNumber chooses by the first character: G
 * goes straight to fmt, while F, N and pictures are reduced to a Layout that LayOut turns into
 * digits, separators and sign.
 */
#include "engine/text/number_format.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/text/number_text.h"

namespace engine {
namespace {

constexpr int SIGNIFICANT_DIGITS = 15;
constexpr int DEFAULT_DECIMALS = 2;
constexpr int GROUP_SIZE = 3;

struct Layout {
    int minWholeDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool isGrouped = false;
};

int CountOf(std::string_view text, char character) {
    return static_cast<int>(std::ranges::count(text, character));
}

// "#,##0.0#" gives one whole digit, one to two decimals, and grouping. Without a '.', the whole
// part takes everything and the fraction is empty.
Layout ReadPicture(std::string_view picture) {
    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view fraction = picture.substr(whole.size());
    const int zeros = CountOf(fraction, '0');
    return {CountOf(whole, '0'), zeros, zeros + CountOf(fraction, '#'), CountOf(whole, ',') > 0};
}

std::string LayOut(double value, const Layout& layout) {
    // std::round takes halves away from zero, so 2.5 without decimals gives 3; fmt alone would
    // round it to 2.
    const long double scaled = std::round(std::abs(value) * std::pow(10.0L, layout.maxDecimals));
    // The zero padding keeps enough digits for the cut below: 0.05 with two decimals scales to 5,
    // is written "005" and splits into "0" and "05".
    const std::string digits = fmt::format("{:0{}.0f}", scaled, layout.minWholeDigits + layout.maxDecimals);

    std::string whole = digits.substr(0, digits.size() - layout.maxDecimals);
    std::string fraction = digits.substr(whole.size());
    while (std::ssize(fraction) > layout.minDecimals && fraction.ends_with('0')) fraction.pop_back();
    if (layout.isGrouped) {
        // Going from the right keeps the places still to come unmoved: 1234567 gets its commas at
        // 4, then at 1.
        for (auto at = std::ssize(whole) - GROUP_SIZE; at > 0; at -= GROUP_SIZE) whole.insert(whole.begin() + at, ',');
    }
    // The sign depends on the rounded digits, so -0.001 with two decimals is "0.00", not "-0.00".
    return (value < 0 && scaled > 0 ? "-" : "") + whole + (fraction.empty() ? "" : ".") + fraction;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
    if (!std::isfinite(value)) return ToText(value);
    if (format.empty()) format = "G";
    // Copies `format`, so it has to follow the change of an empty one to "G"; substr(1) throws on
    // an empty view. An unreadable precision gives the default and a negative one gives 0.
    const auto precision = [format](int byDefault) {
        return std::max(Parse<int>(format.substr(1)).value_or(byDefault), 0);
    };

    switch (format.front()) {
        case 'G':
        case 'g': return fmt::format("{:.{}G}", value, precision(SIGNIFICANT_DIGITS));
        case 'F':
        case 'f': return LayOut(value, {1, precision(DEFAULT_DECIMALS), precision(DEFAULT_DECIMALS), false});
        case 'N':
        case 'n': return LayOut(value, {1, precision(DEFAULT_DECIMALS), precision(DEFAULT_DECIMALS), true});
        default: return LayOut(value, ReadPicture(format));
    }
}

}  // namespace engine
