/*
 * Converts between world, viewport and screen points, and builds the camera's matrices and
 * frustum. The viewport conversions, the rays and the projection share HalfSpan, which keeps them
 * in agreement; the screen versions only scale by the screen's size. Enabled cameras stand in a
 * shared list from which Main picks.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/reflection/type_of.h"
#include "engine/render/display/screen.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float MIN_CLIP = 0.01f;

std::vector<Camera*> enabledCameras;

}  // namespace

ENGINE_REGISTER(Camera);

Ref<Camera> Camera::Main() {
    // The list is in order of enabling, so the lowest Id decides, and switching a camera off and
    // on does not change its rank.
    return enabledCameras.empty() ? nullptr : *std::ranges::min_element(enabledCameras, {}, &Camera::Id);
}

void Camera::OnEnable() {
    enabledCameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(enabledCameras, this);
}

float Camera::Aspect() const {
    return screen::Aspect();
}

Vec2 Camera::HalfSpan() const {
    // The clamp keeps the tangent finite and above zero. At 90 degrees and an aspect of 2 this is
    // (2, 1).
    return Vec2(Aspect(), 1) * std::tan(Clamp(_fieldOfView, 1.f, 179.f) * DEGREES_TO_RADIANS / 2);
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
    const Vec3 local = glm::conjugate(GetTransform().Rotation()) * (world - GetTransform().Position());
    if (local.z == 0) return {};
    // With a half span of (2, 1), a local point (2, 0, 2) gives (0.75, 0.5, 2), which
    // ViewportToWorld turns back.
    return {Vec2(local) / (HalfSpan() * local.z) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    return WorldToViewport(world) * Vec3(screen::Size(), 1);
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
    const Vec3 local = Vec3((Vec2(viewport) * 2.f - 1.f) * HalfSpan(), 1) * viewport.z;
    return GetTransform().Position() + GetTransform().Rotation() * local;
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    return ViewportToWorld(screen / Vec3(screen::Size(), 1));
}

Ray Camera::ViewportRay(Vec2 viewport) const {
    const Vec3 direction = GetTransform().Rotation() * Vec3((viewport * 2.f - 1.f) * HalfSpan(), 1);
    // Before normalising, the direction reaches exactly one unit ahead, so this scaling lands on
    // the near plane even at the view's edges.
    return {GetTransform().Position() + direction * _nearClip, Normalized(direction)};
}

Ray Camera::ScreenRay(Vec2 screen) const {
    return ViewportRay(screen / Vec2(screen::Size()));
}

Mat4 Camera::View() const {
    Mat4 view = glm::mat4_cast(glm::conjugate(GetTransform().Rotation()));
    // The inverse of the pose: the rotated, negated position becomes the translation.
    view[3] = view * Vec4(-GetTransform().Position(), 1);
    return view;
}

Mat4 Camera::Projection() const {
    const float near = std::max(_nearClip, MIN_CLIP);
    const Vec2 half = HalfSpan() * near;
    // Keeps far beyond near: with both set to 0, they become 0.01 and 0.02.
    return glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, near, std::max(_farClip, near + MIN_CLIP));
}

const Frustum& Camera::ViewFrustum() const {
    const Vec4 lens(_fieldOfView, _nearClip, _farClip, Aspect());
    // The aspect is part of the key, so a resized screen also renews the frustum.
    if (_frustumPose != GetTransform().WorldVersion() || _frustumLens != lens) {
        _frustumPose = GetTransform().WorldVersion();
        _frustumLens = lens;
        _frustum = Frustum(Projection() * View());
    }
    return _frustum;
}

}  // namespace engine
