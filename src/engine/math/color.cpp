/*
 * Reads the digits as one number, widens it to 32 bits with red on top, and cuts it into four
 * channels.
 */
#include "engine/math/color.h"

#include <charconv>
#include <cstdint>

namespace engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    // The size of a literal includes its closing null, which makes up for the '#': 9 for eight
    // digits, 7 for six.
    const bool hasAlpha = text.size() == sizeof "RRGGBBAA";
    if (!text.starts_with('#') || !(hasAlpha || text.size() == sizeof "RRGGBB")) return std::nullopt;

    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that isn't a hex digit, so it must have reached the
    // end.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Opaque alpha is appended: FF8000 becomes FF8000FF.
    if (!hasAlpha) bits = bits << 8 | 0xFF;

    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace engine
