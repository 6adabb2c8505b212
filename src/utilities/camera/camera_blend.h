#pragma once

#include <functional>

#include "engine/render/camera.h"
#include "utilities/easing.h"

namespace VeltoEngine {

/// A snapshot of a camera's world pose and lens.
class CameraState {
public:
    CameraState() = default;
    CameraState(const engine::Camera& camera) { CopyFrom(camera); }

    void CopyFrom(const engine::Camera& sourceCamera);
    void CopyFrom(const CameraState& sourceState) { *this = sourceState; }
    void CopyTo(engine::Camera& targetCamera) const;
    /// Becomes the state between the two. `t` is clamped, so a curve that overshoots does not.
    void Lerp(const CameraState& startState, const CameraState& endState, float t);

    engine::Vec3 _pPosition() const { return _position; }
    void _pPosition(engine::Vec3 value) { _position = value; }
    engine::Quat _pRotation() const { return _rotation; }
    void _pRotation(engine::Quat value) { _rotation = value; }
    float _pNearClip() const { return _nearClip; }
    void _pNearClip(float value) { _nearClip = value; }
    float _pFarClip() const { return _farClip; }
    void _pFarClip(float value) { _farClip = value; }
    float _pFieldOfView() const { return _fieldOfView; }
    void _pFieldOfView(float value) { _fieldOfView = value; }

private:
    engine::Vec3 _position;
    engine::Quat _rotation;
    float _nearClip = 0;
    float _farClip = 0;
    float _fieldOfView = 0;
};

/// Moves a camera from one state to another. Its owner updates it, and drops it once it is complete: every later
/// Update calls `onComplete` again.
class CameraBlend {
public:
    CameraBlend() = default;
    /// The camera jumps to `start` at once. With no duration, the first Update completes the blend.
    CameraBlend(engine::Camera& blendCamera, const CameraState& start, const CameraState& target, float duration,
                Easing::EaseType easeType, std::function<void()> onComplete = {});

    void Update(float dt);
    /// For a blend that ends on a camera which moves meanwhile.
    void Update(const engine::Camera& target, float dt);

private:
    engine::Ref<engine::Camera> _blendCamera;
    float _duration = 0;
    Easing::EaseType _easeType = Easing::EaseType::Linear;
    std::function<void()> _onComplete;
    CameraState _startState;
    CameraState _targetState;
    CameraState _blendState;
    float _clock = 0;
};

}  // namespace VeltoEngine
