#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/type_precision.hpp>

#include "engine/math/color.h"

namespace engine {

/// Pixels in memory with straight alpha, the bottom row first.
struct Picture {
    Picture() = default;
    Picture(glm::ivec2 size, Color fill);

    /// Reads the bytes of a PNG or JPEG file.
    static std::optional<Picture> Decode(std::string_view bytes);

    glm::u8vec4& At(int x, int y) { return pixels.at(size_t(y) * size_t(size.x) + size_t(x)); }
    glm::u8vec4 At(int x, int y) const { return pixels.at(size_t(y) * size_t(size.x) + size_t(x)); }
    /// Copies `other` in with its bottom left at `corner`. It must fit.
    void Paste(const Picture& other, glm::ivec2 corner);
    [[nodiscard]] bool SavePng(const std::string& file) const;

    glm::ivec2 size;
    std::vector<glm::u8vec4> pixels;
};

}  // namespace engine
