/*
 * Makes, decodes, combines and saves pictures of four bytes a pixel. stb works from the top row
 * down, so it is told to flip on both reading and writing.
 */
#include "engine/render/display/picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "engine/render/assets/mesh_data.h"

namespace engine {
namespace {

constexpr int CHANNELS = 4;

}  // namespace

// A negative side becomes 0. The pixel count uses the clamped member, not the parameter, which
// relies on `size` being declared before `pixels`.
Picture::Picture(glm::ivec2 size, Color fill)
    : size(glm::max(size, 0)), pixels(size_t(this->size.x) * size_t(this->size.y), PackColor(fill.ToVec4())) {}

std::optional<Picture> Picture::Decode(std::string_view bytes) {
    glm::ivec2 size;
    stbi_set_flip_vertically_on_load(true);
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &size.x,
                                             &size.y, nullptr, CHANNELS);
    if (!decoded) return std::nullopt;
    Picture picture(size, colors::CLEAR);
    // The decoder was asked for four channels whatever the file holds, so its bytes match the
    // pixels one for one.
    std::memcpy(&picture.pixels[0].x, decoded, picture.pixels.size() * CHANNELS);
    stbi_image_free(decoded);
    return picture;
}

void Picture::Paste(const Picture& other, glm::ivec2 corner) {
    for (int y = 0; y < other.size.y; ++y) {
        for (int x = 0; x < other.size.x; ++x) At(corner.x + x, corner.y + y) = other.At(x, y);
    }
}

bool Picture::SavePng(const std::string& file) const {
    stbi_flip_vertically_on_write(true);
    return !pixels.empty() && stbi_write_png(file.c_str(), size.x, size.y, CHANNELS, pixels.data(), size.x * CHANNELS);
}

}  // namespace engine
