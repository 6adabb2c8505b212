#pragma once

#include "characters/behaviour_base.h"

/// A survivor's part in the opening cut scene: ride the helicopter down, leap from the wreck and run for the raft.
/// The parameter is the transform to ride on; without one the character just stands.
class CrashSurvivor : public BehaviourBase {
public:
    void Start(const Parameters& parameters) override;

protected:
    virtual engine::Routine Perform(engine::Ref<engine::Transform> standPoint) = 0;

    engine::Routine RideUntilCrash(engine::Ref<engine::Transform> standPoint, engine::Vec3 offset);
    engine::Routine LeapFromWreck(float distance);
    /// Runs to the ground behind the raft, `sideways` from its middle.
    engine::Routine RunToRaft(float sideways, float seconds);
    engine::Tween TurnTo(float yaw);
};

class BehaviourPlayerOpeningCutScene : public CrashSurvivor {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourPlayerOpeningCutScene] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::PLAYER_OPENING_CUT_SCENE; }

private:
    engine::Routine Perform(engine::Ref<engine::Transform> standPoint) override;
    engine::Routine Shout();
    engine::Routine PlayFootSteps();
};

class BehaviourHelperOpeningCutScene : public CrashSurvivor {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperOpeningCutScene] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_OPENING_CUT_SCENE; }

private:
    engine::Routine Perform(engine::Ref<engine::Transform> standPoint) override;
    void JoinRaft();
};

/// One of the crowd that chases the survivors to the raft.
class BehaviourZombieOpeningCutScene : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourZombieOpeningCutScene] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::ZOMBIE_OPENING_CUTSCENE; }
    void Start(const Parameters& parameters) override;

private:
    void CleanUp() override;
    engine::Routine Chase();
};
