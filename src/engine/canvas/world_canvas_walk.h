#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/canvas/canvas_walk.h"
#include "engine/math/shapes.h"

namespace engine {

class Camera;

/// Where a part that gives way lies on the screen, and what ranks it.
struct PartOnScreen {
    const Canvas* part = nullptr;
    /// In pixels, bottom left first.
    Rect rect;
    int order = 0;
    /// How far, in pixels, it was slid to stay on screen.
    float slid = 0;
    /// Along the camera's view.
    float depth = 0;
};

/// A world canvas's elements as they are drawn through a camera: those that the scene may hide, and those of the parts
/// that draw on top. Each part that keeps on screen is already slid into the safe area, and off what it keeps clear of.
struct WorldCanvasDrawing {
    /// Set by the caller: what the parts that keep on screen keep clear of, in pixels.
    std::vector<Rect> keptClear;
    std::vector<CanvasEntry> withScene;
    std::vector<CanvasEntry> onTop;
    std::vector<PartOnScreen> givingWay;
    /// Where the parts that keep on screen but never give way lie, such as a call for help: in pixels.
    std::vector<Rect> heldOnScreen;
};

/// The pixels that the drawn elements of the screen canvases that are kept clear cover, bottom left first.
std::vector<Rect> KeptClearOnScreen();
/// From the canvas's own space to world space, as it is drawn through the camera.
Mat4 WorldCanvasToWorld(const Canvas& canvas, const Camera& camera);
/// Appends the drawn elements of an outermost world canvas; `viewProjection` takes world space to clip space.
void WalkWorldCanvas(const Canvas& root, const Camera& camera, const Mat4& viewProjection, WorldCanvasDrawing& drawing);
/// For each part that gives way, in rank order, whether it would lie over one of the controls or over a part ranked
/// before it that is not giving way.
std::vector<bool> PartsGivingWay(std::span<const PartOnScreen> parts, std::span<const Rect> controls);
/// Fades the parts that give way, over `seconds`, towards being hidden or shown, and dims their elements to match.
void GiveWay(WorldCanvasDrawing& drawing, std::span<const Rect> controls, float seconds);
/// Where the parts that give way were drawn in the last frame, those that show at all, in pixels, bottom left first.
std::span<const Rect> PartsShownAfterGivingWay();
/// Where the parts that keep on screen and never give way were drawn in the last frame, in pixels, bottom left first.
std::span<const Rect> PartsHeldOnScreen();
/// The pixels that the drawn elements of a canvas's part cover on the screen, bottom left first; none when the part
/// draws nothing, or lies partly behind the camera.
std::optional<Rect> DrawnScreenRect(const Canvas& part, const Camera& camera);

}  // namespace engine
