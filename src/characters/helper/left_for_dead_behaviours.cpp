/*
 * Plays out what happens to survivors left on a haven. LeftBehind sets the helper crying and polls
 * the haven until it is destroyed, then hands over to OnSafeHavenDestroyed once. One subclass dies
 * on the spot; the other moves from waiting to a chase driven by OnUpdate, and then to the
 * GetEaten routine, which ends the behaviour. CleanUp there releases the zombies, the camera and
 * the joystick.
 */
#include "characters/helper/left_for_dead_behaviours.h"

#include "audio/sound/audio_helper.h"
#include "characters/moves.h"
#include "characters/zombie/zombie.h"
#include "characters/zombie/zombie_manager.h"
#include "engine/core/log.h"
#include "game/game_manager.h"
#include "game/object_pool.h"
#include "game/world/safe_haven.h"
#include "ui/input/joystick_fader.h"
#include "utilities/object_extensions.h"

using engine::Vec3;
using namespace GlobalDefines;

namespace {

constexpr int CAMERA_PRIORITY = 10;
constexpr float CHASE_FOV = 40;
constexpr float BITE_FOV = 25;
constexpr float WIDEN_SECONDS = 0.1f;
constexpr float FADE_SECONDS = 0.5f;

constexpr Moves::Arc LEAP{5, 1};
constexpr float LEAP_DISTANCE = 25;
constexpr float LEAP_TURN_SECONDS = 0.5f;
// 15 against the helper's 10, so the gap closes by 5 units a second: on a straight run, 25 units
// shrink to the catch distance of 1 in 4.8 seconds.
constexpr float ZOMBIE_SPEED = 1.5f * BehaviourHelperLeftForDead::RUN_SPEED;
constexpr float ZOMBIE_TURN_RATE = 2;
constexpr float CATCH_DISTANCE = 1;

constexpr float BITE_SECONDS = 2;
constexpr float POP_SECONDS = 0.5f;
constexpr float LINGER_SECONDS = 1;
/// The helper stays active until the scene is over, so it waits here.
const Vec3 OUT_OF_SIGHT{0, 20, 0};

// Gives null when the pool has no zombie to hand out, so callers test the result.
engine::Ref<CharacterBase> RaiseZombie(Vec3 position) {
    const auto object = ObjectPool::AllocateZombieFromPool(position, engine::Quat());
    return object ? object->GetComponent<CharacterBase>() : nullptr;
}

}  // namespace

void LeftBehind::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    _safeHaven = GameManager::_pCurrentSafeHaven();
    if (!_safeHaven) {
        engine::LogError("{} Safe Haven null", _logPrefix);
        return Finish();
    }

    _isWaiting = true;
    _emoji = _character->GetComponent<Emoji>();
    ShowEmoji(Emoji::EEmoji::SAD);
    _character->ToggleNavAgent(false);
    // On its own from here on, so that it stays put when the haven falls apart, yet still shifts with the world.
    Body().SetParent(nullptr);
    Extensions::EnsureComponent<WorldResetMember>(*_character);
    Animator().SetBool(ANIM_IS_CRYING, true);
    Animator().SetBool(ANIM_IS_CHEERING, false);
}

void LeftBehind::OnUpdate(float /*deltaTime*/) {
    if (!_isWaiting) return;
    // The haven object can go away before its DESTROYED state is seen here; the wait then ends
    // without the destroyed scene.
    if (!_safeHaven) return Finish();
    if (_safeHaven->_pState() != SafeHaven::EState::DESTROYED) return;
    // Cleared before the call, so that later updates cannot trigger it again.
    _isWaiting = false;
    OnSafeHavenDestroyed();
}

void LeftBehind::CleanUp() {
    // Start leaves before looking up the emoji when there is no haven, so it may be null here.
    if (_emoji) _emoji->RemoveEmoji();
}

void LeftBehind::ShowEmoji(Emoji::EEmoji emoji) const {
    if (_emoji) _emoji->ShowEmoji(emoji);
}

void LeftBehind::Die() const {
    AudioHelper::PlaySfx(AUDIO_SFX_HELPER_DEAD);
    _character->Kill();
}

void BehaviourHelperLeftForDead::Start(const Parameters& parameters) {
    // State and timer are reset before the base Start, so that a repeated run does not resume an
    // old chase.
    _state = EState::WAIT_FOR_SAFE_HAVEN_DESTROY;
    _runTimer = 0;
    LeftBehind::Start(parameters);
    // The base Start finishes at once without a haven, and the camera's view is then left alone.
    if (IsRunning()) GameManager::_pInstance()->SetLeftForDeadFov(CHASE_FOV, WIDEN_SECONDS);
}

void BehaviourHelperLeftForDead::OnUpdate(float deltaTime) {
    if (_state == EState::RUN_FROM_ZOMBIE) return UpdateChase(deltaTime);
    LeftBehind::OnUpdate(deltaTime);
}

void BehaviourHelperLeftForDead::OnSafeHavenDestroyed() {
    _state = EState::RUN_FROM_ZOMBIE;
    AudioHelper::PlaySfxAtPosition(AUDIO_SFX_HELPER_SAVE_ME, Body().Position());
    if (!GameManager::_pHasSeenLeftForDeadCutscene()) TakeCamera();

    const auto spawner = ZombieManager::_pInstance();
    // Without any zombie in the manager's list there is no chase, and the behaviour ends before
    // the leap.
    if (!spawner || spawner->_pZombies().empty()) return Finish();

    _zombie = RaiseZombie(Moves::AtHeight(Body().Position(), GROUND_LEVEL));
    if (_zombie) {
        _zombie->ToggleNavAgent(false);
        _zombie->_pAnimator()->SetFloat(ANIM_MOVE_SPEED, Gait::RUN);
    }
    LeapOff();
}

void BehaviourHelperLeftForDead::TakeCamera() const {
    GameManager::_pInstance()->SetLeftForDeadCameraTarget(Body());
    GameManager::_pInstance()->SetLeftForDeadCameraPriority(CAMERA_PRIORITY);
    JoystickFader::_pInstance()->Fade(0, FADE_SECONDS, false);
}

void BehaviourHelperLeftForDead::LeapOff() {
    ShowEmoji(Emoji::EEmoji::SCARED);
    Animator().SetBool(ANIM_IS_CRYING, false);
    const Vec3 landing = Moves::AtHeight(Body().Position() + engine::FORWARD * LEAP_DISTANCE, GROUND_LEVEL);
    Moves::Face(Body(), landing, LEAP_TURN_SECONDS);
    AfterJump(Moves::Jump(Body(), landing, LEAP), [this] {
        // The landing may come after the helper has been caught; the check keeps it from running
        // again while it is being bitten.
        if (_state == EState::RUN_FROM_ZOMBIE) SetGait(Gait::RUN);
    });
}

void BehaviourHelperLeftForDead::UpdateChase(float deltaTime) {
    // Also covers a zombie that could not be raised: the helper leaps, and the next update ends
    // the scene.
    if (!_zombie) return Finish();

    engine::Transform& chaser = _zombie->GetTransform();
    // The target is flattened to ground level, so the zombie does not tilt upwards at a helper in
    // mid-leap. The catch test below uses the real height.
    const Vec3 toHelper = Moves::AtHeight(Body().Position(), GROUND_LEVEL) - chaser.Position();
    Moves::TurnTowards(chaser, toHelper, ZOMBIE_TURN_RATE * deltaTime);
    chaser.Translate(chaser.Forward() * ZOMBIE_SPEED * deltaTime);
    Body().Translate(Body().Forward() * RUN_SPEED * deltaTime);

    _runTimer += deltaTime;
    const bool isCaught = glm::distance(chaser.Position(), Body().Position()) <= CATCH_DISTANCE;
    if (isCaught || _runTimer > RUN_TIME_OUT) StartRoutine(GetEaten());
}

engine::Routine BehaviourHelperLeftForDead::GetEaten() {
    // Takes OnUpdate out of the chase. As _isWaiting is already false, the base update does
    // nothing either, and the routine alone carries the scene on.
    _state = EState::EATEN;
    GameManager::_pInstance()->SetLeftForDeadFov(BITE_FOV, FADE_SECONDS);
    SetGait(Gait::STAND);
    _zombie->_pAnimator()->SetFloat(ANIM_MOVE_SPEED, Gait::STAND);
    _zombie->_pAnimator()->SetTrigger(ANIM_NECK_BITE);
    co_await engine::Seconds(BITE_SECONDS);

    Die();
    // The camera lets go before the body is moved away, or it would follow it out of the scene.
    // The new zombie is likewise raised first, while the body still marks the spot.
    GameManager::_pInstance()->SetLeftForDeadCameraTarget(nullptr);
    _convertedZombie = RaiseZombie(Body().Position());
    Body().SetPosition(OUT_OF_SIGHT);
    if (_convertedZombie) engine::tween::PunchScale(_convertedZombie->GetTransform(), Vec3(1), POP_SECONDS);
    co_await engine::Seconds(LINGER_SECONDS);

    _character->Owner().SetActive(false);
    Finish();
}

void BehaviourHelperLeftForDead::CleanUp() {
    // The exchange empties both members as the list is built, so a second call finds no zombies to
    // release. Those still alive go back to ordinary movement.
    for (const auto& zombie : {std::exchange(_zombie, nullptr), std::exchange(_convertedZombie, nullptr)}) {
        if (zombie && !zombie->_pIsDead()) zombie->TryStartBehaviour(EBehaviour::ZOMBIE_MOVE_ON_GROUND);
    }
    LeftBehind::CleanUp();
    JoystickFader::_pInstance()->Fade(1, FADE_SECONDS, true);
    GameManager::_pInstance()->SetLeftForDeadCameraPriority(0);
    GameManager::_pInstance()->SetLeftForDeadFov(BITE_FOV, FADE_SECONDS);
    GameManager::OnSeenLeftForDeadCutscene();
}

// Dies, is switched off and finishes within the one call, with no routine or camera involved.
void BehaviourHelperLeftForDeadOnSafeHaven::OnSafeHavenDestroyed() {
    SetGait(Gait::STAND);
    Die();
    _character->Owner().SetActive(false);
    Finish();
}
