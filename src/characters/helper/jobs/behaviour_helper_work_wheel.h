#pragma once

#include "characters/helper/jobs/helper_job.h"

/// Runs in the wheel, so that the raft sails without the player. At a haven it lets go, and sets off again once the
/// player has been back aboard for a moment.
class BehaviourHelperWorkWheel : public HelperJob {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperWorkWheel] ";
    /// Seconds that the player must have walked the deck before the raft leaves a haven.
    static constexpr float GATHER_RESOURCE_TIME = 2.5f;

    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_WORK_WHEEL; }

private:
    enum class EState { WALK_TO_WHEEL, POWER_WHEEL, WAIT_AT_SAFE_HAVEN, RE_START_AFTER_SAFE_HAVEN, TAKE_DAMAGE };

    void BeginJob() override;
    void OnUpdate(float deltaTime) override;
    void OnTakeDamage() override;

    engine::Vec3 FindOpenSide() const;
    engine::Transform& WheelPoint() const;
    void SwitchState(EState state);
    void StepIntoWheel();
    void StartPowering();
    void StopPowering();
    void GetThrownAside();
    void UpdatePowering(float deltaTime);
    bool UpdateHavenVisit();
    void NotePlayerOnHaven();
    void NoteBoarding();

    EState _state = EState::WALK_TO_WHEEL;
    float _gatherResourceTimer = 0;
    bool _hasPlayerBoardedSafeHavenAtLeastOnce = false;
    /// The side to which a hit throws it: right, left, or zero when there is deck on neither.
    engine::Vec3 _takeDamagePosition;
};
