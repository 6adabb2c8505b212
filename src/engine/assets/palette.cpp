/*
 * Turns text into a colour, from hex digits directly or through the `palette` content file, and
 * derives lighter and darker shades.
 */
#include "engine/assets/palette.h"

#include <fmt/format.h>

#include "engine/assets/library.h"

namespace engine {

Color Shaded(Color color, int steps) {
    constexpr Color LIGHT{1, 1, 0.95f};
    constexpr float LIGHT_PER_STEP = 0.14f;
    constexpr Color DARKEN{0.885f, 0.875f, 0.9f};
    // Each step covers 14% of the distance left, so a red of 0.5 goes to 0.57 and then 0.63. Alpha
    // is kept.
    for (int i = 0; i < steps; ++i) color = Lerp(color, LIGHT.WithAlpha(color.a), LIGHT_PER_STEP);
    for (int i = 0; i > steps; --i) color = color * DARKEN;
    return color;
}

Color ColorFromText(std::string_view text, const ContentNode& source) {
    if (const auto color = Color::FromHex(text)) return *color;
    const size_t sign = text.size() - 2;
    // `wood-1` is `wood` one step darker. In `wood+6` the digit exceeds MAX_SHADE_STEPS, so the
    // whole text is looked up as a name.
    const bool hasShade = text.size() > 2 && (text[sign] == '+' || text[sign] == '-') && text.back() >= '1' &&
                          text.back() <= '0' + MAX_SHADE_STEPS;
    const ContentNode& entry = detail::Library::Get().File("palette", source)[hasShade ? text.substr(0, sign) : text];
    if (!entry) source.Fail(fmt::format("the palette has no colour '{}'", text));
    const auto color = Color::FromHex(entry.Text());
    if (!color) entry.Fail("expected \"#RRGGBB\"");
    return hasShade ? Shaded(*color, (text.back() - '0') * (text[sign] == '-' ? -1 : 1)) : *color;
}

}  // namespace engine
