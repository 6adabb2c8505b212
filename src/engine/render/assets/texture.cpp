/*
 * Makes textures from image bytes, from painted patterns or as icons of a model. A pattern is
 * painted when its pixels are first wanted, then kept. Size() reads Pixels() unless there is an
 * icon, so asking for a pattern's width is enough to paint it.
 */
#include "engine/render/assets/texture.h"

#include "engine/reflection/type_of.h"
#include "engine/render/model/model.h"

namespace engine {
namespace {

constexpr int PATTERN_SIZE = 64;

/// Opacity at a point of the square from -1 to 1.
float Coverage(Pattern pattern, Vec2 point) {
    // Takes a signed distance to the outline, negative inside. Opacity is 0.5 on the outline and
    // fades over 3/64 of a unit, one and a half pixels, which smooths the edge.
    const auto within = [](float distance) { return Clamp01(0.5f - distance * PATTERN_SIZE / 3); };
    const Vec2 folded = glm::abs(point);
    const float radius = glm::length(point);
    switch (pattern) {
        case Pattern::SOFT: return glm::smoothstep(0.f, 1.f, 1 - radius);
        case Pattern::DISC: return within(radius - 0.92f);
        // Opaque from about 0.72 to 0.92, which is 0.1 either side of the middle radius.
        case Pattern::RING: return within(std::abs(radius - 0.82f) - 0.1f);
        case Pattern::STAR: return within(std::pow(folded.x, 0.55f) + std::pow(folded.y, 0.55f) - 0.96f);
        // Only the excess over 0.72 counts, which rounds the corners with a radius of 0.2 and puts
        // the sides at 0.92.
        case Pattern::SQUARE: return within(glm::length(glm::max(folded - 0.72f, 0.f)) - 0.2f);
        case Pattern::STREAK: return glm::smoothstep(0.f, 0.8f, 1 - folded.y);
        case Pattern::DASH: return within(glm::length(glm::max(folded - Vec2(0.4f, 0.6f), 0.f)) - 0.3f);
        case Pattern::CHEVRON:
            return within(std::max(std::abs(point.x + folded.y * 0.8f - 0.36f) - 0.4f, folded.y - 0.92f));
    }
    return 1;
}

Picture Paint(Pattern pattern) {
    Picture picture(glm::ivec2(PATTERN_SIZE), colors::WHITE);
    for (int y = 0; y < PATTERN_SIZE; ++y) {
        for (int x = 0; x < PATTERN_SIZE; ++x) {
            // Samples pixel centres, so x runs evenly from -0.984375 to 0.984375.
            const Vec2 point = (Vec2(x, y) + 0.5f) * (2.f / PATTERN_SIZE) - 1.f;
            picture.At(x, y).a = uint8_t(Coverage(pattern, point) * 255);
        }
    }
    return picture;
}

}  // namespace

ENGINE_REGISTER(Texture);

Texture::Texture(Model& model) : _icon(model) {
    SetName(model.Name());
}

std::unique_ptr<Texture> Texture::Decode(std::string_view bytes) {
    std::optional<Picture> picture = Picture::Decode(bytes);
    return picture ? std::make_unique<Texture>(std::move(*picture)) : nullptr;
}

Texture& Texture::Of(Pattern pattern) {
    static auto& made = *new std::map<Pattern, Texture>;
    // Map entries stay where they are, so references handed out earlier survive later additions.
    const auto [entry, isNew] = made.try_emplace(pattern, pattern);
    if (isNew) entry->second.SetName(ToText(pattern));
    return entry->second;
}

glm::ivec2 Texture::Size() const {
    return _icon ? glm::ivec2(_icon->IconPose().size) : Pixels().size;
}

const Picture& Texture::Pixels() const {
    if (_pattern && _picture.pixels.empty()) _picture = Paint(*_pattern);
    return _picture;
}

}  // namespace engine
