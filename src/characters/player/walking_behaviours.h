#pragma once

#include "characters/behaviour_base.h"

/// The player's default: walks the deck, buys tiles, fights, and is offered the hook at the bow's open edge.
class BehaviourPlayerMoveOnRaft : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourPlayerMoveOnRaft] ";
    /// The hook is offered when there is no deck this far ahead.
    static constexpr float HOOKING_EDGE_DISTANCE = 1.75f;

    EBehaviour _pBehaviour() const override { return EBehaviour::PLAYER_MOVE_ON_RAFT; }
    void Start(const Parameters& parameters) override;

private:
    void OnUpdate(float deltaTime) override;
    engine::Routine CheckForHookSpot();
    bool CanHookAtPos() const;

    bool _isAtSafeHaven = false;
};

/// Walks a haven, until the stick is pulled back towards the raft.
class BehaviourPlayerMoveOnSafeHaven : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourPlayerMoveOnSafeHaven] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::MOVE_ON_SAFE_HAVEN; }
    void Start(const Parameters& parameters) override;

private:
    void OnUpdate(float deltaTime) override;
};

/// Only walks, so that the player can step away while the beacon takes its payment.
class BehaviourRepairBeacon : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourRepairBeacon] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::REPAIR_SOS_BEACON; }

private:
    void OnUpdate(float deltaTime) override;
};

/// One standing swing at the character's enemy, which moving the stick breaks off.
class BehaviourAttack : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourAttack] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::ATTACK; }
    void Start(const Parameters& parameters) override;

private:
    void OnUpdate(float deltaTime) override;
    void CleanUp() override;
    engine::Routine Attack();
};
