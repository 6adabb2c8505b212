/*
 * Tests whether points and boxes are in a camera's view, and converts between world, viewport and
 * screen positions. The viewport tests work in fractions of the view, where 0 and 1 are its edges,
 * and the screen tests work in pixels.
 */
#include "utilities/view_extensions.h"

#include "engine/canvas/ui_rect.h"
#include "engine/render/camera.h"
#include "engine/render/display/screen.h"
#include "utilities/geometry_extensions.h"
#include "utilities/math_helper.h"

using engine::Bounds;
using engine::Camera;
using engine::Vec3;

namespace Extensions {

bool IsPointInFrustrum(const Camera& targ, Vec3 point, float normBorder) {
    // Points behind the camera can still project to x and y within the view, so z must be positive
    // too. A border of 0.1 admits x and y between 0.1 and 0.9.
    const Vec3 v = targ.WorldToViewport(point);
    return v.z > 0 && MathHelper::IsInOpenRange(v.x, normBorder, 1 - normBorder) &&
           MathHelper::IsInOpenRange(v.y, normBorder, 1 - normBorder);
}

bool IsInView(const Camera& targ, Vec3 worldPoint, float normPadding) {
    // A negative border widens the range: padding of 0.1 admits -0.1 to 1.1.
    return IsPointInFrustrum(targ, worldPoint, -normPadding);
}

bool IsOnScreen(Vec3 worldPos, engine::Ref<Camera> camera) {
    if (!camera) return false;
    const Vec3 pixel = camera->WorldToScreen(worldPos);
    const engine::Vec2 size = engine::screen::Size();
    return MathHelper::IsInClosedRange(pixel.x, 0, size.x) && MathHelper::IsInClosedRange(pixel.y, 0, size.y);
}

bool AreBoundsInView(const Camera& targ, const Bounds& bounds) {
    return targ.ViewFrustum().Touches(bounds);
}

Bounds WorldToScreenBounds(const Camera& cam, const Bounds& bounds) {
    // Starts at the centre's own screen point, because a default box would pull the origin into
    // the result.
    Bounds onScreen{.center = cam.WorldToScreen(bounds.center)};
    ForEachCorner(bounds, [&](Vec3 corner) { onScreen.Encapsulate(cam.WorldToScreen(corner)); });
    return onScreen;
}

engine::Rect GetScreenSpaceRect(const engine::UiRect& rt, bool /*isZeroBottom*/) {
    // No screen canvas is drawn through a camera, so world positions are already pixels.
    return rt.WorldRect();
}

}  // namespace Extensions

bool VeltoEngine::CameraUtils::ViewToWorldPositionOnPlane(engine::Ref<Camera> camera, engine::Vec2 viewPos,
                                                          const engine::Plane& worldPlane, Vec3& worldPos) {
    // Set first, so that both ways of failing leave the zero vector.
    worldPos = Vec3(0);
    if (!camera) return false;
    const engine::Ray ray = camera->ViewportRay(viewPos);
    const std::optional<float> distance = worldPlane.Intersect(ray);
    if (distance) worldPos = ray.At(*distance);
    return distance.has_value();
}
