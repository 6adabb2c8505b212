/*
 * Glides a camera between two snapshots of pose and lens over a set time. The constructor puts the
 * start state on the camera; each Update then advances the clock, eases it into a progress, mixes
 * start and target, and writes the mix to the camera. Each mix is made from the two end states,
 * not from the last mix, so rounding does not build up.
 */
#include "utilities/camera/camera_blend.h"

#include "engine/scene/transform.h"

namespace VeltoEngine {

void CameraState::CopyFrom(const engine::Camera& sourceCamera) {
    _position = sourceCamera.GetTransform().Position();
    _rotation = sourceCamera.GetTransform().Rotation();
    _nearClip = sourceCamera.NearClip();
    _farClip = sourceCamera.FarClip();
    _fieldOfView = sourceCamera.FieldOfView();
}

void CameraState::CopyTo(engine::Camera& targetCamera) const {
    targetCamera.GetTransform().SetPosition(_position);
    targetCamera.GetTransform().SetRotation(_rotation);
    targetCamera.SetNearClip(_nearClip);
    targetCamera.SetFarClip(_farClip);
    targetCamera.SetFieldOfView(_fieldOfView);
}

void CameraState::Lerp(const CameraState& startState, const CameraState& endState, float t) {
    _position = engine::Lerp(startState._position, endState._position, t);
    _rotation = engine::Slerp(startState._rotation, endState._rotation, t);
    _nearClip = engine::Lerp(startState._nearClip, endState._nearClip, t);
    _farClip = engine::Lerp(startState._farClip, endState._farClip, t);
    _fieldOfView = engine::Lerp(startState._fieldOfView, endState._fieldOfView, t);
}

CameraBlend::CameraBlend(engine::Camera& blendCamera, const CameraState& start, const CameraState& target,
                         float duration, Easing::EaseType easeType, std::function<void()> onComplete)
    : _blendCamera(blendCamera),
      _duration(duration),
      _easeType(easeType),
      _onComplete(std::move(onComplete)),
      _startState(start),
      _targetState(target),
      _blendState(start) {
    _blendState.CopyTo(blendCamera);
}

void CameraBlend::Update(float dt) {
    // The cap makes the last step land exactly on the duration: at 1.9 of 2 seconds, a dt of 0.3
    // gives 2, not 2.2.
    _clock = std::min(_clock + dt, _duration);
    // Ease divides by the duration, so 0 must not reach it.
    const float t = _duration > 0 ? Easing::Ease(_easeType, _clock, _duration, 0.0f, 1.0f) : 1;
    _blendState.Lerp(_startState, _targetState, t);
    _blendState.CopyTo(*_blendCamera);
    if (_clock < _duration) return;
    // A copy, because this is the moment at which the owner drops the blend.
    if (const auto onComplete = _onComplete) onComplete();
}

void CameraBlend::Update(const engine::Camera& target, float dt) {
    // Read before the step, so that the last one too ends on the target's present pose.
    _targetState.CopyFrom(target);
    Update(dt);
}

}  // namespace VeltoEngine
