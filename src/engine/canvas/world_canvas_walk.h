#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/canvas_walk.h"
#include "engine/math/shapes.h"

namespace engine {

class Camera;

/// A world canvas's elements as they are drawn through a camera: those that the scene may hide, and those of the parts
/// that draw on top. Each part that keeps on screen is already slid into the safe area.
struct WorldCanvasDrawing {
    std::vector<CanvasEntry> withScene;
    std::vector<CanvasEntry> onTop;
};

/// From the canvas's own space to world space, as it is drawn through the camera.
Mat4 WorldCanvasToWorld(const Canvas& canvas, const Camera& camera);
/// Appends the drawn elements of an outermost world canvas; `viewProjection` takes world space to clip space.
void WalkWorldCanvas(const Canvas& root, const Camera& camera, const Mat4& viewProjection, WorldCanvasDrawing& drawing);
/// The pixels that the drawn elements of a canvas's part cover on the screen, bottom left first; none when the part
/// draws nothing, or lies partly behind the camera.
std::optional<Rect> DrawnScreenRect(const Canvas& part, const Camera& camera);

}  // namespace engine
