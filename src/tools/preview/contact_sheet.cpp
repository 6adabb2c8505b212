#include "tools/preview/contact_sheet.h"

#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_easy_font.h>

namespace preview {
namespace {

using engine::Picture;

constexpr int GAP = 2;
constexpr int LINE_HEIGHT = 13;
constexpr int CAPTION_HEIGHT = 2 * LINE_HEIGHT + 2;
constexpr engine::Color PAPER{0.13f, 0.14f, 0.18f};

/// `corner` is the line's top left.
void Write(Picture& picture, std::string text, glm::ivec2 corner, int width, glm::u8vec4 color) {
    struct Corner {
        float x, y, z;
        unsigned char color[4];
    };
    constexpr size_t CORNERS_PER_LETTER = 48;
    while (stb_easy_font_width(text.data()) > width) text.erase(0, 1);
    std::vector<Corner> corners(text.size() * CORNERS_PER_LETTER);
    const int quads =
        stb_easy_font_print(0, 0, text.data(), nullptr, corners.data(), int(corners.size() * sizeof(Corner)));
    for (int quad = 0; quad < quads; ++quad) {
        const Corner &low = corners[size_t(quad) * 4], &high = corners[size_t(quad) * 4 + 2];
        for (int y = int(low.y); y < int(high.y); ++y) {
            for (int x = int(low.x); x < int(high.x); ++x) picture.At(corner.x + x, corner.y - y) = color;
        }
    }
}

}  // namespace

Picture ContactSheet(const std::vector<Shot>& shots, int columns) {
    if (shots.size() == 1) return shots[0].picture;
    glm::ivec2 largest;
    for (const Shot& shot : shots) largest = glm::max(largest, shot.picture.size);
    const glm::ivec2 cell = largest + glm::ivec2(GAP, CAPTION_HEIGHT);
    const int count = int(shots.size());
    if (columns <= 0) columns = engine::CeilToInt(std::sqrt(float(count * cell.y) / float(cell.x)));
    columns = std::min(columns, count);
    const int rows = (count + columns - 1) / columns;

    Picture sheet(cell * glm::ivec2(columns, rows), PAPER);
    for (int i = 0; i < count; ++i) {
        const Shot& shot = shots[size_t(i)];
        const glm::ivec2 corner = cell * glm::ivec2(i % columns, rows - 1 - i / columns);
        sheet.Paste(shot.picture, corner + glm::ivec2(0, CAPTION_HEIGHT));
        Write(sheet, shot.title, corner + glm::ivec2(GAP, 2 * LINE_HEIGHT - 1), largest.x - GAP, {255, 255, 255, 255});
        Write(sheet, shot.details, corner + glm::ivec2(GAP, LINE_HEIGHT - 1), largest.x - GAP, {170, 180, 195, 255});
    }
    return sheet;
}

}  // namespace preview
