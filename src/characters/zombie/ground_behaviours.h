#pragma once

#include "characters/behaviour_base.h"

/// Rises out of the ground where it was put, facing the player.
class BehaviourZombieSpawn : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourZombieSpawn] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::ZOMBIE_SPAWN; }
    void Start(const Parameters& parameters) override;
};

/// Wanders the ground round the raft, steering itself without an agent. It finishes when the raft lets it board, and
/// goes back to the pool as soon as it is out of sight or left behind.
class BehaviourZombieMoveOnGround : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourZombieMoveOnGround] ";
    /// The share of a turn that a zombie on the ground makes in a second.
    static constexpr float TURN_RATE = 2;

    EBehaviour _pBehaviour() const override { return EBehaviour::ZOMBIE_MOVE_ON_GROUND; }
    void Start(const Parameters& parameters) override;

private:
    void OnUpdate(float deltaTime) override;
    void CleanUp() override;

    void PickDestination();
    engine::Routine PickDestinationAfterReset();
    void Walk(float deltaTime);
    bool ShouldDespawn() const;
    void TryBoard();

    engine::Vec3 _destination;
};
