/*
 * Keeps the screen's size, safe insets and render scale as plain shared state, which the setters
 * limit and the other functions compute from.
 */
#include "engine/render/display/screen.h"

namespace engine::screen {
namespace {

constexpr float MIN_RENDER_SCALE = 0.1f;

glm::ivec2 currentSize = DEFAULT_SIZE;
Vec2 lowInsets;
Vec2 highInsets;
float renderScale = 1;

}  // namespace

glm::ivec2 Size() {
    return currentSize;
}

int Width() {
    return currentSize.x;
}

int Height() {
    return currentSize.y;
}

float Aspect() {
    return float(currentSize.x) / float(currentSize.y);
}

void SetSize(glm::ivec2 size) {
    // Aspect divides by the height, which therefore must not become 0.
    if (size.x > 0 && size.y > 0) currentSize = size;
}

Rect SafeArea() {
    // Insets that together exceed the screen give an empty area, not a negative one.
    const Vec2 size = glm::max(Vec2(currentSize) - lowInsets - highInsets, 0.f);
    return {lowInsets.x, lowInsets.y, size.x, size.y};
}

void SetSafeInsets(float left, float bottom, float right, float top) {
    lowInsets = {left, bottom};
    highInsets = {right, top};
}

float RenderScale() {
    return renderScale;
}

void SetRenderScale(float scale) {
    renderScale = Clamp(scale, MIN_RENDER_SCALE, 1.f);
}

glm::ivec2 RenderSize() {
    // 540 x 960 at a scale of 0.5 gives 270 x 480.
    const Vec2 size = Vec2(currentSize) * renderScale;
    return glm::max(glm::ivec2(RoundToInt(size.x), RoundToInt(size.y)), 1);
}

}  // namespace engine::screen
