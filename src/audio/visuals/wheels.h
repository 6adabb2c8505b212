#pragma once

#include "engine/scene/component.h"

/// Turns its object about the world's x axis while the raft moves.
class WheelSpinner : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[WheelSpinner] ";

private:
    void OnFrame() override;

    /// Degrees a second.
    float _speed = 100;

    BOOST_DESCRIBE_CLASS(WheelSpinner, (engine::Component), (), (), (_speed))
};

/// Grows a wake behind a wheel while the raft moves, and shows the axle while it stands. A haven's wheels leave none.
class WheelTrail : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[WheelTrail] ";
    /// The wake's full length, which it keeps once reached.
    static constexpr float MAX_SCALE_Z = 1.5f;

private:
    void OnCreate() override;
    void OnFrame() override;
    void Grow(float raftSpeed);

    engine::Ref<engine::Transform> _trail;
    engine::Ref<engine::SceneObject> _particles;
    engine::Ref<engine::SceneObject> _axel;
    float _currentZ = 0;
    bool _isSafeHaven = false;

    BOOST_DESCRIBE_CLASS(WheelTrail, (engine::Component), (), (), (_trail, _particles, _axel))
};
