/*
 * Declares a job of four states that begins with the walk to the armory, with UpdateGuard serving
 * the two peaceful states and UpdateFight the two hostile ones.
 */
#pragma once

#include "characters/helper/jobs/helper_job.h"

/// Fetches a bat from the armory and stands guard there, going after any zombie that walks the deck.
class BehaviourHelperWorkArmory : public HelperJob {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperWorkArmory] ";
    // Serves both ways: at 2.5 units the helper may strike, at 3.2 it goes back to chasing.
    static constexpr float ATTACK_RANGE_DIST = 3;
    static constexpr float MOVE_SPEED_NORMAL = 5;
    static constexpr float MOVE_SPEED_CHASE = 8;

    BehaviourHelperWorkArmory() : HelperJob({2, 0, 1}) {}
    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_WORK_ARMORY; }

private:
    enum class EState { WALK_TO_ARMORY, IDLE, CHASE_ZOMBIE, PERFORM_ATTACK };

    void BeginJob() override { SwitchState(EState::WALK_TO_ARMORY); }
    void OnUpdate(float deltaTime) override;
    void CleanUp() override;

    void SwitchState(EState state);
    void SetPace(float gait, float agentSpeed) const;
    void UpdateGuard();
    void UpdateFight(float deltaTime);

    EState _state = EState::WALK_TO_ARMORY;
    // Set on first reaching the post.
    bool _hasBatEquipped = false;
    engine::Ref<CharacterBase> _targetZombie;
};
