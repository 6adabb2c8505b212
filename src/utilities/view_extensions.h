#pragma once

#include "engine/core/ref.h"
#include "engine/math/shapes.h"

namespace engine {
class Camera;
class UiRect;
}  // namespace engine

// What a camera sees, and where things lie on the screen. Pixels count from the bottom left.
namespace Extensions {

/// In front of the camera and strictly inside its view, shrunk on every side by `normBorder` of the viewport.
bool IsPointInFrustrum(const engine::Camera& targ, engine::Vec3 point, float normBorder = 0);
/// The same, with the view widened instead.
bool IsInView(const engine::Camera& targ, engine::Vec3 worldPoint, float normPadding = 0);
/// The edges count, and depth is not tested: a point behind the camera may pass.
bool IsOnScreen(engine::Vec3 worldPos, engine::Ref<engine::Camera> camera);
bool AreBoundsInView(const engine::Camera& targ, const engine::Bounds& bounds);

/// The box around the screen points of a box: pixels in x and y, depth in z.
engine::Bounds WorldToScreenBounds(const engine::Camera& cam, const engine::Bounds& bounds);
/// The element's rectangle in pixels. The origin is at the bottom whatever `isZeroBottom` says.
engine::Rect GetScreenSpaceRect(const engine::UiRect& rt, bool isZeroBottom = true);

}  // namespace Extensions

namespace VeltoEngine::CameraUtils {

/// Where the ray through a viewport point meets the plane. False, and the zero vector, when it does not.
bool ViewToWorldPositionOnPlane(engine::Ref<engine::Camera> camera, engine::Vec2 viewPos,
                                const engine::Plane& worldPlane, engine::Vec3& worldPos);

}  // namespace VeltoEngine::CameraUtils
