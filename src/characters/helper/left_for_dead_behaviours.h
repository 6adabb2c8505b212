#pragma once

#include "characters/behaviour_base.h"
#include "ui/effects/emoji.h"

class SafeHaven;

/// A survivor whom the player has passed over. It cries on the current haven until the raft smashes that.
class LeftBehind : public BehaviourBase {
public:
    void Start(const Parameters& parameters) override;

protected:
    explicit LeftBehind(const char* logPrefix) : _logPrefix(logPrefix) {}

    /// Called once.
    virtual void OnSafeHavenDestroyed() = 0;

    void OnUpdate(float deltaTime) override;
    void CleanUp() override;
    void ShowEmoji(Emoji::EEmoji emoji) const;
    void Die() const;

private:
    const char* _logPrefix;
    engine::Ref<Emoji> _emoji;
    engine::Ref<SafeHaven> _safeHaven;
    bool _isWaiting = false;
};

/// The haven's first survivor leaps clear, is run down by a zombie and becomes one. The first time ever, the camera
/// watches.
class BehaviourHelperLeftForDead : public LeftBehind {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperLeftForDead] ";
    static constexpr float RUN_SPEED = 10;
    /// After this many seconds it is caught, wherever the zombie is.
    static constexpr float RUN_TIME_OUT = 10;

    enum class EState { WAIT_FOR_SAFE_HAVEN_DESTROY, RUN_FROM_ZOMBIE, EATEN };

    BehaviourHelperLeftForDead() : LeftBehind(DEBUG_LOG_PREFIX) {}
    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_LEFT_FOR_DEAD; }
    void Start(const Parameters& parameters) override;

private:
    void OnUpdate(float deltaTime) override;
    void OnSafeHavenDestroyed() override;
    void CleanUp() override;

    void TakeCamera() const;
    void LeapOff();
    void UpdateChase(float deltaTime);
    engine::Routine GetEaten();

    EState _state = EState::WAIT_FOR_SAFE_HAVEN_DESTROY;
    engine::Ref<CharacterBase> _zombie;
    engine::Ref<CharacterBase> _convertedZombie;
    float _runTimer = 0;
};

/// The others go down with the haven.
class BehaviourHelperLeftForDeadOnSafeHaven : public LeftBehind {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperLeftForDeadOnSafeHaven] ";

    BehaviourHelperLeftForDeadOnSafeHaven() : LeftBehind(DEBUG_LOG_PREFIX) {}
    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_LEFT_FOR_DEAD_ON_SAFE_HAVEN; }

private:
    void OnSafeHavenDestroyed() override;
};
