#pragma once

#include "engine/scene/component.h"

/// Something that moves back with the world when that is shifted to the origin. Its implementer is an engine::Object.
class IWorldResetMember {
public:
    virtual ~IWorldResetMember() = default;
    virtual void RegisterWorldResetMember();
    virtual void UnRegisterWorldResetMember();
    /// Moves back along z by `offsetPosition`.
    virtual void ResetWorldPosition(float offsetPosition) = 0;

protected:
    /// Moves an object back, together with the tweens under way on it and below it.
    static void ShiftBack(engine::Transform& transform, float offsetPosition);
};

/// Makes its object take part in world resets for as long as it exists.
class WorldResetMember : public engine::Component, public IWorldResetMember {
public:
    void ResetWorldPosition(float offsetPosition) override { ShiftBack(GetTransform(), offsetPosition); }

protected:
    void OnCreate() override { RegisterWorldResetMember(); }
    void OnDestroy() override { UnRegisterWorldResetMember(); }

    BOOST_DESCRIBE_CLASS(WorldResetMember, (engine::Component), (), (), ())
};
