#pragma once

#include <vector>

#include "engine/canvas/alignment.h"
#include "engine/canvas/text/rich_text.h"

namespace engine {

class Font;

/// How text is set in a box.
struct TextSettings {
    Font* font = nullptr;
    float fontSize = 24;
    glm::vec2 box{0, 0};
    Alignment alignment = Alignment::CENTER;
    bool wraps = false;
    bool shrinksToFit = false;
    /// Extra room after each character, in ems.
    float letterSpacing = 0;

    bool operator==(const TextSettings&) const = default;
};

/// A character's place: the pen on its baseline, measured from the bottom left of the box.
struct PlacedCharacter {
    StyledCharacter style;
    glm::vec2 pen;
    float advance = 0;
};

/// Text broken into lines and placed in a box.
struct TextLayout {
    /// The distance between baselines, in ems.
    static constexpr float LINE_HEIGHT = 1.2f;

    std::vector<PlacedCharacter> characters;
    glm::vec2 size{0, 0};  ///< The widest line by the height of all lines.
    float fontSize = 0;    ///< The size that was used, after any shrinking.

    static TextLayout Of(const RichText& text, const TextSettings& settings);

    /// The link of the character at a point of the box, or -1.
    int LinkAt(glm::vec2 point) const;
};

}  // namespace engine
