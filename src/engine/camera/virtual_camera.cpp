#include "engine/camera/virtual_camera.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

/// How far ahead a camera's subject is taken to be when it has no target to measure by.
constexpr float DEFAULT_FOCUS_DISTANCE = 20;

std::vector<Ref<VirtualCamera>> enabledCameras;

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

    const Ref<CameraNoise> noise = Noise();
    if (noise) noise->Advance(time::UnscaledDelta());
    _shot.shakeDegrees = noise ? noise->Degrees() : Vec3(0);
}

}  // namespace engine
