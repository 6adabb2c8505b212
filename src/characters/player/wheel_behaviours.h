#pragma once

#include "characters/behaviour_base.h"

/// Starts the wheel that is its parameter and slides the player into it. Aborts while the raft may not move.
class BehaviourPlayerEnterRaftWheel : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourPlayerEnterRaftWheel] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::PLAYER_ENTER_WHEEL; }
    void Start(const Parameters& parameters) override;

private:
    void OnUpdate(float deltaTime) override;

    engine::Ref<engine::Transform> _wheelPoint;
};

/// Runs in the wheel until the stick goes sideways or a zombie strikes.
class BehaviourPlayerPoweringWheel : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourPoweringWheel] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::POWERING_WHEEL; }
    void Start(const Parameters& parameters) override;

private:
    void OnUpdate(float deltaTime) override;
    void OnTakeDamage() override;

    /// The stick that walked the player in does not count until this has run out.
    float _exitTimer = 0;
};

/// Lets go of the wheel, and finishes at once.
class BehaviourPlayerExitRaftWheel : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourPlayerExitRaftWheel] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::PLAYER_EXIT_WHEEL; }
    void Start(const Parameters& parameters) override;
};

/// Pushes the player out of the wheel, on docking or when a helper takes over.
class BehaviourEjectFromWheel : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourEjectFromWheel] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::EJECT_FROM_WHEEL; }
    void Start(const Parameters& parameters) override;
};
