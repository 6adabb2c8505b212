#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/canvas/text/distance_atlas.h"

namespace engine {

/// A typeface with a fall-back for the characters it lacks. Fonts live for the whole run; sizes are in ems.
class Font {
public:
    /// The interface font: a rounded bold face that falls back to a Chinese one.
    static Font& Default();
    /// An installed font by family name; the nearest shipped one when it is not installed.
    static Font& FromSystem(std::string_view family);

    /// Takes each character from the first of these files that has it. Missing files are skipped.
    explicit Font(std::vector<std::string> fileNames);
    ~Font();

    /// How far the pen moves for a character. One that no face has takes a blank's room.
    float Advance(char32_t character);
    /// The character's picture, drawn into the atlas on first use. Empty for blanks and missing glyphs.
    AtlasRegion Picture(char32_t character, DistanceAtlas& atlas);

private:
    struct Face;
    struct Glyph {
        Face* face = nullptr;
        unsigned index = 0;
        float advance = 0;
        AtlasRegion picture;
        int atlasGeneration = -1;
    };

    Glyph& Find(char32_t character);

    std::vector<std::unique_ptr<Face>> _faces;
    std::unordered_map<char32_t, Glyph> _glyphs;
};

}  // namespace engine
