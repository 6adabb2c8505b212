#include "engine/canvas/text/text_layout.h"

#include <algorithm>
#include <limits>

#include "engine/canvas/text/font.h"

namespace engine {
namespace {

/// How far the baseline lies below a line's middle, in ems: half a capital, so that labels look centred.
constexpr float BASELINE_DROP = 0.35f;
constexpr float SHRINK_STEP = 0.95f;
constexpr float SMALLEST_SHARE = 0.3f;
/// Lets a line fit a box that was sized from that very line, whatever the rounding.
constexpr float FIT_TOLERANCE = 0.01f;
constexpr int BLANKS_PER_TAB = 4;
constexpr char32_t FIRST_IDEOGRAPH = 0x2E80;

/// A run of characters and its width in ems.
struct Line {
    std::size_t begin, end;
    float width;
};

float AdvanceOf(char32_t code, const TextSettings& settings) {
    if (code == U'\t') return BLANKS_PER_TAB * AdvanceOf(U' ', settings);
    return settings.font->Advance(code) + settings.letterSpacing;
}

/// The line that starts at `begin`: up to a line break, or the last blank or ideograph that fits.
Line TakeLine(const RichText& text, std::size_t begin, float maxWidth, const TextSettings& settings) {
    Line line{begin, begin, 0};
    std::optional<Line> lastBreak;
    for (; line.end < text.characters.size(); ++line.end) {
        const char32_t code = text.characters[line.end].code;
        if (code == U'\n') break;
        const bool isFirst = line.end == begin;
        if (!isFirst && (code == U' ' || code >= FIRST_IDEOGRAPH)) lastBreak = line;
        const float advance = AdvanceOf(code, settings);
        if (!isFirst && line.width + advance > maxWidth) return lastBreak.value_or(line);
        line.width += advance;
    }
    return line;
}

std::vector<Line> BreakLines(const RichText& text, const TextSettings& settings, float fontSize) {
    const float maxWidth =
        settings.wraps ? settings.box.x / fontSize + FIT_TOLERANCE : std::numeric_limits<float>::infinity();
    std::vector<Line> lines;
    for (std::size_t next = 0; next < text.characters.size();) {
        lines.push_back(TakeLine(text, next, maxWidth, settings));
        next = lines.back().end;
        const char32_t breaker = next < text.characters.size() ? text.characters[next].code : U'\0';
        if (breaker == U'\n' || breaker == U' ') ++next;
    }
    return lines;
}

glm::vec2 SizeInEms(const std::vector<Line>& lines) {
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    return {width, lines.size() * TextLayout::LINE_HEIGHT};
}

bool Fits(const std::vector<Line>& lines, float fontSize, glm::vec2 box) {
    // The blank room above the first line and below the last may stick out.
    const glm::vec2 inked = SizeInEms(lines) - glm::vec2(FIT_TOLERANCE, TextLayout::LINE_HEIGHT - 1);
    return glm::all(glm::lessThanEqual(inked * fontSize, box));
}

}  // namespace

TextLayout TextLayout::Of(const RichText& text, const TextSettings& settings) {
    TextLayout layout;
    if (settings.fontSize <= 0) return layout;

    float fontSize = settings.fontSize;
    std::vector<Line> lines = BreakLines(text, settings, fontSize);
    while (settings.shrinksToFit && !Fits(lines, fontSize, settings.box) &&
           fontSize > settings.fontSize * SMALLEST_SHARE) {
        fontSize *= SHRINK_STEP;
        lines = BreakLines(text, settings, fontSize);
    }
    layout.fontSize = fontSize;
    layout.size = SizeInEms(lines) * fontSize;

    const glm::vec2 fractions = FractionsOf(settings.alignment);
    const float top = (settings.box.y - layout.size.y) * fractions.y + layout.size.y;
    float baseline = top - (LINE_HEIGHT / 2 + BASELINE_DROP) * fontSize;
    for (const Line& line : lines) {
        float x = (settings.box.x - line.width * fontSize) * fractions.x;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const float advance = AdvanceOf(text.characters[i].code, settings) * fontSize;
            layout.characters.push_back({text.characters[i], {x, baseline}, advance});
            x += advance;
        }
        baseline -= LINE_HEIGHT * fontSize;
    }
    return layout;
}

int TextLayout::LinkAt(glm::vec2 point) const {
    for (const PlacedCharacter& character : characters) {
        const glm::vec2 offset = point - character.pen;
        const bool isOnLine = std::abs(offset.y - BASELINE_DROP * fontSize) <= LINE_HEIGHT / 2 * fontSize;
        if (isOnLine && offset.x >= 0 && offset.x < character.advance) return character.style.link;
    }
    return -1;
}

}  // namespace engine
