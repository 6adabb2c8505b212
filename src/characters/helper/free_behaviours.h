#pragma once

#include "characters/behaviour_base.h"

class Helper;

/// Stands on a haven, cheering, until the player decides.
class BehaviourHelperWaitingToBeSaved : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperWaitingToBeSaved] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_WAITING_TO_BE_SAVED; }
    void Start(const Parameters& parameters) override;
};

/// Walks to the haven's edge, jumps aboard and joins the crew.
class BehaviourHelperSave : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperSave] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_SAVE; }
    void Start(const Parameters& parameters) override;

private:
    /// `landing` is in the raft's frame, since the raft may set off before the helper is at the edge.
    engine::Routine GoAboard(engine::Vec3 landing);
};

/// Strolls from tile to tile, and at home pays the town hall a visit. Only a helper doing this can be given a job.
class BehaviourHelperMoveOnRaft : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperMoveOnRaft] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_MOVE_ON_RAFT; }
    void Start(const Parameters& parameters) override;

private:
    void OnUpdate(float deltaTime) override;

    engine::Routine Roam();
    engine::Routine Stroll();
    bool ShouldGoTownHall() const;
    engine::Routine WalkToTownHall();
    void EnterTownHall();

    Helper* _helper = nullptr;
};
