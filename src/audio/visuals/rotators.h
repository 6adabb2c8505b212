#pragma once

#include "engine/scene/component.h"

/// Turns its object about y by one degree a second.
class RotateY : public engine::Component {
    void OnFrame() override;

    BOOST_DESCRIBE_CLASS(RotateY, (engine::Component), (), (), ())
};

/// Spins its object about its own z axis, like a busy indicator.
class RotateUIElement : public engine::Component {
public:
    /// Turns a second.
    float speed = 1;

private:
    void OnPhysicsStep() override;

    BOOST_DESCRIBE_CLASS(RotateUIElement, (engine::Component), (speed), (), ())
};
