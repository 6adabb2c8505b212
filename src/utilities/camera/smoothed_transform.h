#pragma once

#include "engine/scene/transform.h"

namespace VeltoEngine {

/// When a component steps itself.
enum class EUpdateType { UPDATE, FIXED_UPDATE, LATE_UPDATE, MANUAL };
BOOST_DESCRIBE_ENUM(EUpdateType, UPDATE, FIXED_UPDATE, LATE_UPDATE, MANUAL)

}  // namespace VeltoEngine

/// Makes its object follow another, each world axis of position and rotation by its own rule. With no target it rests.
class SmoothedTransform : public engine::Component {
public:
    /// The parameter of EXP is the fraction covered in each step; that of LAMBDA is a half-life in seconds.
    enum class ESmoothingType { IGNORE, NO_SMOOTH, EXP, LAMBDA };
    BOOST_DESCRIBE_NESTED_ENUM(ESmoothingType, IGNORE, NO_SMOOTH, EXP, LAMBDA)

    struct SmoothingSpec {
        ESmoothingType _type = ESmoothingType::IGNORE;
        float _param = 0;

        BOOST_DESCRIBE_CLASS(SmoothingSpec, (), (_type, _param), (), ())
    };

    void SetTarget(engine::Ref<engine::Transform> newTarget) { _targetTransform = newTarget; }

private:
    void OnFrame() override { StepIf(VeltoEngine::EUpdateType::UPDATE); }
    void OnPhysicsStep() override { StepIf(VeltoEngine::EUpdateType::FIXED_UPDATE); }
    void OnLateFrame() override { StepIf(VeltoEngine::EUpdateType::LATE_UPDATE); }
    void StepIf(VeltoEngine::EUpdateType phase);

    static float SmoothLinear(float valueCurrent, float valueTarget, SmoothingSpec smoothing, float dt);
    /// In degrees, the shorter way round.
    static float SmoothAngular(float valueCurrent, float valueTarget, SmoothingSpec smoothing, float dt);

    engine::Ref<engine::Transform> _targetTransform;
    VeltoEngine::EUpdateType _updateType = VeltoEngine::EUpdateType::UPDATE;
    SmoothingSpec _smoothingSpecPosX;
    SmoothingSpec _smoothingSpecPosY;
    SmoothingSpec _smoothingSpecPosZ;
    SmoothingSpec _smoothingSpecRotX;
    SmoothingSpec _smoothingSpecRotY;
    SmoothingSpec _smoothingSpecRotZ;

    BOOST_DESCRIBE_CLASS(SmoothedTransform, (engine::Component), (), (),
                         (_targetTransform, _updateType, _smoothingSpecPosX, _smoothingSpecPosY, _smoothingSpecPosZ,
                          _smoothingSpecRotX, _smoothingSpecRotY, _smoothingSpecRotZ))
};
