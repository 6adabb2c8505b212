#pragma once

#include "engine/math/shapes.h"

/// The screen that the game sees, in pixels from the bottom left. It exists with no window too, at 540 x 960.
namespace engine::screen {

inline const glm::ivec2 DEFAULT_SIZE{540, 960};

/// At least one pixel each way.
glm::ivec2 Size();
int Width();
int Height();
float Aspect();
/// For the display, and for tests. A size with no area is ignored.
void SetSize(glm::ivec2 size);

/// The part of the screen that no notch or rounded corner covers.
Rect SafeArea();
/// The pixels lost at each edge.
void SetSafeInsets(float left, float bottom, float right, float top);

/// The scene is drawn at this share of the screen's resolution and stretched; the interface stays sharp.
float RenderScale();
void SetRenderScale(float scale);
/// The screen's size times the render scale, rounded.
glm::ivec2 RenderSize();

}  // namespace engine::screen
