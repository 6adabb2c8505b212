/*
 * Pulls an object's position and rotation toward a target, one axis at a time. The frame hooks
 * call StepIf, which goes on only in the phase set by _updateType; it smooths three coordinates
 * and three Euler angles, each by its own spec, and writes them back together.
 */
#include "utilities/camera/smoothed_transform.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "utilities/math_helper.h"

ENGINE_REGISTER(SmoothedTransform);

void SmoothedTransform::StepIf(VeltoEngine::EUpdateType phase) {
    if (phase != _updateType || !_targetTransform) return;
    const SmoothingSpec positionSpecs[] = {_smoothingSpecPosX, _smoothingSpecPosY, _smoothingSpecPosZ};
    const SmoothingSpec rotationSpecs[] = {_smoothingSpecRotX, _smoothingSpecRotY, _smoothingSpecRotZ};
    const engine::Vec3 targetPosition = _targetTransform->Position();
    const engine::Vec3 targetAngles = engine::EulerAngles(_targetTransform->Rotation());
    const float dt = engine::time::Delta();

    engine::Vec3 position = GetTransform().Position();
    engine::Vec3 angles = engine::EulerAngles(GetTransform().Rotation());
    for (int axis = 0; axis < position.length(); ++axis) {
        position[axis] = SmoothLinear(position[axis], targetPosition[axis], positionSpecs[axis], dt);
        angles[axis] = SmoothAngular(angles[axis], targetAngles[axis], rotationSpecs[axis], dt);
    }
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(engine::Euler(angles));
}

float SmoothedTransform::SmoothLinear(float valueCurrent, float valueTarget, SmoothingSpec smoothing, float dt) {
    switch (smoothing._type) {
        case ESmoothingType::LAMBDA: return MathHelper::LambdaApproach(valueCurrent, valueTarget, smoothing._param, dt);
        // dt plays no part: at 0.5, a value going from 0 to 8 reaches 4, then 6, whatever the
        // frame time.
        case ESmoothingType::EXP: return engine::LerpUnclamped(valueCurrent, valueTarget, smoothing._param);
        case ESmoothingType::NO_SMOOTH: return valueTarget;
        default: return valueCurrent;
    }
}

float SmoothedTransform::SmoothAngular(float valueCurrent, float valueTarget, SmoothingSpec smoothing, float dt) {
    constexpr float FULL_TURN = 360;
    // Smooths the signed gap from the target, which the remainder keeps between -180 and 180. From
    // 350 to 10 the gap is -20, so EXP at 0.5 leaves -10 and the result is 0, a turn through 360
    // and not back through 180.
    return valueTarget + SmoothLinear(std::remainder(valueCurrent - valueTarget, FULL_TURN), 0, smoothing, dt);
}
