/*
 * Resolves characters to glyphs across an ordered list of font files and draws them into a
 * distance atlas. Advance and Picture both go through Find, which settles a character's face,
 * index and advance once and caches them, misses included. The picture is made apart from that, on
 * request, since it depends on the atlas and its generation. Files are located through one index
 * of the font folder, and each face opens when a search first reaches it.
 */
#include "engine/canvas/text/font.h"

#include <filesystem>
#include <map>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* FONT_FOLDER = "/usr/share/fonts";
constexpr const char* INTERFACE_FILE = "Quicksand-Bold.ttf";
constexpr const char* CHINESE_FILE = "wqy-microhei.ttc";
constexpr const char* MONOSPACE_FILE = "DejaVuSansMono.ttf";
constexpr float MISSING_ADVANCE = 0.3f;

FT_Library Library() {
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        FT_Init_FreeType(&made);
        const int spread = DistanceAtlas::SPREAD;
        // The "bsdf" module is the FreeType renderer that turns bitmaps into distance fields. Its
        // spread must match the atlas, and it is set here before any glyph is drawn.
        FT_Property_Set(made, "bsdf", "spread", &spread);
        return made;
    }();
    return library;
}

/// The path of an installed font file, or nothing.
std::string FindFontFile(const std::string& fileName) {
    // The folder is walked once, on the first call, so fonts added during the run are not seen.
    // When two folders hold the same file name, emplace keeps the first path met. An error ends
    // the walk with what was found so far.
    static const auto installed = [] {
        std::map<std::string, std::string> paths;
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator entry(FONT_FOLDER, error), end; !error && entry != end;
             entry.increment(error)) {
            paths.emplace(entry->path().filename().string(), entry->path().string());
        }
        return paths;
    }();
    const auto found = installed.find(fileName);
    return found == installed.end() ? std::string() : found->second;
}

AtlasRegion DrawGlyph(FT_Face face, unsigned index, DistanceAtlas& atlas) {
    // Distances are taken from a rendered bitmap, which unlike the outline has no overlapping contours.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) != 0) return {};
    const FT_GlyphSlot slot = face->glyph;
    // The slot already holds a plain bitmap, so this second render converts that into distances.
    // Blanks such as a space have no width and give an empty region.
    if (slot->bitmap.width == 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) return {};

    const glm::ivec2 size(slot->bitmap.width, slot->bitmap.rows);
    // FreeType gives the top row's height above the baseline, so a top of 20 with 26 rows puts the
    // bottom at -6.
    const glm::vec2 bottomLeft(slot->bitmap_left, slot->bitmap_top - size.y);
    return atlas.Add(slot->bitmap.buffer, size, slot->bitmap.pitch, bottomLeft);
}

}  // namespace

/// One font file, opened when a character is first looked for in it.
struct Font::Face {
    std::string fileName;
    FT_Face handle = nullptr;
    bool wasTried = false;

    ~Face() {
        if (handle) FT_Done_Face(handle);
    }

    bool Open() {
        // Only the first call tries the file. Later calls repeat its outcome, so a missing font is
        // searched for and logged once per face.
        if (std::exchange(wasTried, true)) return handle != nullptr;
        if (FT_New_Face(Library(), FindFontFile(fileName).c_str(), 0, &handle) != 0) {
            handle = nullptr;
            LogWarning("The font {} is not installed", fileName);
            return false;
        }
        // A width of 0 means the same as the height. The size matters for drawing only, as Find
        // reads its advances unscaled.
        FT_Set_Pixel_Sizes(handle, 0, DistanceAtlas::TEXELS_PER_UNIT);
        return true;
    }
};

Font& Font::Default() {
    static Font font({INTERFACE_FILE, CHINESE_FILE});
    return font;
}

Font& Font::FromSystem(std::string_view family) {
    static std::map<std::string, std::unique_ptr<Font>> fonts;
    std::string fileName = std::string(family) + ".ttf";
    // "DejaVu Sans Mono" becomes "DejaVuSansMono.ttf"; the match is exact, including case.
    std::erase(fileName, ' ');
    if (FindFontFile(fileName).empty() && family.find("Mono") != std::string_view::npos) fileName = MONOSPACE_FILE;
    if (FindFontFile(fileName).empty()) return Default();

    // Keyed by the resolved file, so different monospace families that fall back to the same file
    // share one Font and its glyph cache.
    std::unique_ptr<Font>& font = fonts[fileName];
    if (!font) font = std::make_unique<Font>(std::vector<std::string>{fileName, CHINESE_FILE});
    return *font;
}

Font::Font(std::vector<std::string> fileNames) {
    for (std::string& fileName : fileNames) {
        _faces.push_back(std::make_unique<Face>());
        _faces.back()->fileName = std::move(fileName);
    }
}

Font::~Font() = default;

float Font::Advance(char32_t character) {
    return Find(character).advance;
}

AtlasRegion Font::Picture(char32_t character, DistanceAtlas& atlas) {
    Glyph& glyph = Find(character);
    // A changed generation means the stored region no longer belongs to the atlas's present
    // contents, so the glyph is drawn again.
    if (glyph.face && glyph.atlasGeneration != atlas.Generation()) {
        glyph.picture = DrawGlyph(glyph.face->handle, glyph.index, atlas);
        glyph.atlasGeneration = atlas.Generation();
    }
    return glyph.picture;
}

Font::Glyph& Font::Find(char32_t character) {
    // References into an unordered_map survive later insertions, so callers may hold the returned
    // glyph.
    const auto [entry, isNew] = _glyphs.try_emplace(character);
    Glyph& glyph = entry->second;
    if (!isNew) return glyph;

    glyph.advance = MISSING_ADVANCE;
    for (const std::unique_ptr<Face>& face : _faces) {
        if (!face->Open()) continue;
        const unsigned index = FT_Get_Char_Index(face->handle, character);
        // FreeType returns index 0 for a character the face lacks, which sends the search to the
        // next file.
        if (index == 0 || FT_Load_Glyph(face->handle, index, FT_LOAD_NO_SCALE) != 0) continue;
        glyph.face = face.get();
        glyph.index = index;
        // Unscaled advances are in font units: 600 in a face of 1000 units per em gives 0.6.
        glyph.advance = static_cast<float>(face->handle->glyph->advance.x) / face->handle->units_per_EM;
        break;
    }
    return glyph;
}

}  // namespace engine
