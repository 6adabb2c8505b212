#include "engine/camera/virtual_camera.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/render/display/screen.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

/// How far ahead a camera's subject is taken to be when it has no target to measure by.
constexpr float DEFAULT_FOCUS_DISTANCE = 20;

/// Over how far past the framed box's edge its framing gives way to plain following, so that nothing jumps.
constexpr float FRAMING_RELEASE_DISTANCE = 3.5f;

std::vector<Ref<VirtualCamera>> enabledCameras;

/// How far `point` lies outside `box`, across its floor.
float DistanceOutsideAcross(const Bounds& box, Vec3 point) {
    const Vec3 outside = glm::max(glm::abs(point - box.center) - box.extents, Vec3(0));
    return glm::length(glm::vec2(outside.x, outside.z));
}

}  // namespace

ENGINE_REGISTER(VirtualCamera);

void VirtualCamera::Trail::Chase(const Transform* target, float dampingSeconds, float seconds) {
    if (!target) {
        *this = {};
    } else if (!point || dampingSeconds <= 0) {
        point = target->Position();
    } else if (seconds > 0) {
        point = SmoothDamp(*point, target->Position(), velocity, dampingSeconds, seconds);
    }
}

void VirtualCamera::Warp(Vec3 offset) {
    if (_lookTrail.point) *_lookTrail.point += offset;
    if (!_followTrail.point) return;
    *_followTrail.point += offset;
    _warp += offset;
    for (const Ref<CameraBrain>& brain : FindAllInScene<CameraBrain>()) brain->OnWarped(*this, offset);
}

void VirtualCamera::FrameAcross(Ref<Transform> space, Bounds box) {
    _framedSpace = space;
    _framed = box;
}

Ref<CameraNoise> VirtualCamera::Noise() const {
    return GetComponent<CameraNoise>();
}

const std::vector<Ref<VirtualCamera>>& VirtualCamera::Enabled() {
    return enabledCameras;
}

void VirtualCamera::OnEnable() {
    enabledCameras.emplace_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(enabledCameras, this);
    _followTrail = {};
    _lookTrail = {};
    _warp = Vec3(0);
}

void VirtualCamera::Advance() {
    _followTrail.Chase(_follow.Get(), _followDamping, time::Delta());
    _lookTrail.Chase(_lookAt.Get(), _lookDamping, time::Delta());

    // The transform is kept up to date, so that a camera that loses its target stays as it was.
    Transform& transform = GetTransform();
    if (_followTrail.point) transform.SetPosition(*_followTrail.point + _followOffset);
    _shot.position = transform.Position();
    if (_lookTrail.point) {
        _shot.focus = *_lookTrail.point + _lookOffset;
        transform.LookAt(_shot.focus);
    } else {
        const float distance = _followOffset == Vec3(0) ? DEFAULT_FOCUS_DISTANCE : glm::length(_followOffset);
        _shot.focus = _shot.position + transform.Forward() * distance;
    }
    _shot.fieldOfView = _fieldOfView;
    KeepFramedAcross();

    const Ref<CameraNoise> noise = Noise();
    if (noise) noise->Advance(time::UnscaledDelta());
    _shot.shakeDegrees = noise ? noise->Degrees() : Vec3(0);
}

/// A corner of the box lies in the picture across while its offset to the side is within its depth times the half
/// span. Sliding across moves every offset alike; drawing back along the view adds to every depth alike, so the
/// smallest draw-back that lets one slide fit them all has a closed form.
void VirtualCamera::KeepFramedAcross() {
    if (!_framedSpace || !_followTrail.point || !_lookTrail.point || screen::Aspect() <= 1) return;
    const Transform& space = *_framedSpace;
    const float weight = 1 - Clamp(DistanceOutsideAcross(_framed, space.InverseTransformPoint(*_followTrail.point)) /
                                       FRAMING_RELEASE_DISTANCE,
                                   0.f, 1.f);
    if (weight <= 0) return;

    const Vec3 forward = Normalized(_shot.focus - _shot.position);
    const Vec3 right = Normalized(glm::cross(UP, forward));
    if (right == Vec3(0)) return;
    const float halfSpan = screen::Aspect() * std::tan(Clamp(_shot.fieldOfView, 1.f, 179.f) * DEGREES_TO_RADIANS / 2);
    float lowest = -INFINITY;  // of the slides that keep each corner in on the right
    float highest = INFINITY;  // and on the left
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const Vec3 offset = space.TransformPoint(_framed.center + sign * _framed.extents) - _shot.position;
        const float across = glm::dot(offset, right);
        const float depth = glm::dot(offset, forward);
        lowest = std::max(lowest, across - depth * halfSpan);
        highest = std::min(highest, across + depth * halfSpan);
    }
    const float drawBack = std::max(0.f, (lowest - highest) / (2 * halfSpan));
    const float slide = drawBack > 0 ? (lowest + highest) / 2 : Clamp(0.f, lowest, highest);

    _shot.position += (right * slide - forward * drawBack) * weight;
    _shot.focus += right * slide * weight;
    GetTransform().SetPosition(_shot.position);
    GetTransform().LookAt(_shot.focus);
}

}  // namespace engine
