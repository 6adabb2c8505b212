#pragma once

#include "engine/animation/animator.h"
#include "raft/stations/haven_return.h"

/// Drives the raft by itself, and sets off again once the player is back from a haven.
class JetEngine : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[JetEngine] ";

    /// Each call adds the speed bonus again.
    void Initialise();
    void OnGameStateChanged(GameManager::EGameState state);

private:
    void OnFrame() override;

    /// Added to the raft's speed.
    float _raftSpeedMultiplier = 0;
    HavenReturn _havenReturn;
    bool _initialised = false;

    BOOST_DESCRIBE_CLASS(JetEngine, (engine::Component), (), (), (_raftSpeedMultiplier))
};

/// Tells the engine's animator when the raft starts and stops.
class JetEngine_Controller : public engine::Component {
    void OnFrame() override;

    engine::Ref<engine::Animator> _Animator;
    bool _isMoving = false;

    BOOST_DESCRIBE_CLASS(JetEngine_Controller, (engine::Component), (), (), (_Animator, _isMoving))
};
