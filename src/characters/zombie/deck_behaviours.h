#pragma once

#include "characters/behaviour_base.h"

class Zombie;

/// Chases the nearest survivor whom no other zombie is after. It finishes, with nothing to follow, when a trap lures
/// it, and aborts when it finds itself off the deck.
class BehaviourZombieMoveOnRaft : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourZombieMoveOnRaft] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::ZOMBIE_MOVE_ON_RAFT; }
    void Start(const Parameters& parameters) override;

private:
    engine::Ref<CharacterBase> ChooseTarget() const;
    bool IsTakenByAnother(engine::Ref<CharacterBase> survivor) const;
    engine::Routine Chase(engine::Ref<Zombie> zombie, engine::Ref<CharacterBase> target);
};

/// A lunge at the character that is its parameter. The blow itself comes from the clip.
class BehaviourZombieAttack : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourZombieAttack] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::ZOMBIE_ATTACK; }
    void Start(const Parameters& parameters) override;

private:
    void CleanUp() override;
    engine::Routine Attack();

    /// Kept for a start without parameters.
    engine::Ref<CharacterBase> _targetCharacter;
};

/// Reels back from a hit that it has survived.
class BehaviourTakeDamage : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourTakeDamage] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::TAKE_DAMAGE; }
    void Start(const Parameters& parameters) override;

private:
    void CleanUp() override;
    void PlayEffects() const;

    /// This run holds one of the zombies' effect slots.
    bool _deathFX = false;
    engine::Tween _knockBack;
};
