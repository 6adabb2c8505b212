#pragma once

#include "characters/helper/jobs/helper_job.h"

class Claw;
class ResourcePickup;
class Trap;

/// Minding a station that mostly runs by itself: idle at the post until it needs something, wait while the dial fills,
/// see to it and walk back. A hit anywhere but on the way to the post makes the helper start its step over.
class TendingJob : public HelperJob {
protected:
    explicit TendingJob(float waitSeconds) : HelperJob({2, 0, 0}), _waitSeconds(waitSeconds) {}

    virtual bool NeedsTending() const = 0;
    /// The helper has its agent on, and sets off.
    virtual void BeginTending() = 0;
    /// Whether that errand is done. Another begins at once if the station still needs one.
    virtual bool UpdateTending() = 0;
    /// However the errand ended.
    virtual void EndTending() {}

    void BeginJob() override;
    /// Heads for the nearest walkable point, if there is one close by.
    void WalkNear(engine::Vec3 point) const;

private:
    enum class EState { WALK_TO_TILE, WAIT_TO_TEND, TEND, IDLE, TAKE_DAMAGE };

    void OnUpdate(float deltaTime) override;
    void OnTakeDamage() override;
    void CleanUp() override;

    void SwitchState(EState state);
    void UpdateWait(float deltaTime);

    float _waitSeconds;
    EState _state = EState::WALK_TO_TILE;
    EState _stateBeforeAttack = EState::WALK_TO_TILE;
    float _gatherTimer = 0;
};

/// Picks up what the claw has dropped, oldest first.
class BehaviourHelperWorkClaw : public TendingJob {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperWorkClaw] ";

    BehaviourHelperWorkClaw();
    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_WORK_CLAW; }

private:
    bool NeedsTending() const override;
    void BeginTending() override;
    bool UpdateTending() override;

    engine::Ref<ResourcePickup> _pickup;
};

/// Primes the tile's trap again, by walking across it scattering leaves.
class TrapJob : public TendingJob {
public:
    TrapJob();

private:
    void BeginJob() override;
    bool NeedsTending() const override;
    void BeginTending() override;
    bool UpdateTending() override;
    void EndTending() override;

    engine::Ref<Trap> _trap;
};

class BehaviourHelperWorkLeafTrap : public TrapJob {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperWorkLeafTrap] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_RESET_LEAF_PILE; }
};

class BehaviourHelperWorkHBDTrap : public TrapJob {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperWorkHBDTrap] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_RESET_HBD_TRAP; }
};
