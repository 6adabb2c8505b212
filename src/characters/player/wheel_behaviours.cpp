/*
 * Takes the player into the raft's wheel, keeps them running there and lets them out again.
 * Entering switches the nav agent off and moves the body by hand, since the wheel point need not
 * be on walkable ground. Leaving goes through the exit behaviour, which finishes in its own Start,
 * or through the eject behaviour, which finishes after a short push; both tell the character that
 * it has left the wheel.
 */
#include "characters/player/wheel_behaviours.h"

#include "audio/haptics/haptic_manager.h"
#include "characters/moves.h"
#include "characters/player/player.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "game/voyage/raft_wheel.h"

using engine::Vec3;

namespace {

constexpr float ENTER_SPEED = 20;
constexpr float ENTERED_DISTANCE = 0.5f;
constexpr float EXIT_GRACE_SECONDS = 0.25f;
constexpr float EXIT_STICK = 0.5f;
constexpr float EJECT_DISTANCE = 3;
constexpr float EJECT_SECONDS = 0.5f;

void JoltRaft() {
    constexpr float INTENSITY = 1.5f;
    constexpr float SECONDS = 0.25f;
    constexpr float FREQUENCY = 5;
    GameManager::ShakeTiles();
    GameManager::ShakeCamera(INTENSITY, SECONDS, FREQUENCY);
    HapticManager::DoHaptic(eHapticType::MEDIUM_IMPACT);
}

}  // namespace

void BehaviourPlayerEnterRaftWheel::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    // Comes before the agent is switched off or the wheel is told, so an aborted entry has neither
    // to undo.
    if (Raft::_pIsMovementBlocked()) return Abort();

    _character->ToggleNavAgent(false);
    if (const auto wheel = FirstParameter<RaftWheel>()) {
        _wheelPoint = wheel->_pPlayerPoint();
        _character->OnEnterRaftWheel(*wheel);
    }
    HapticManager::DoHaptic(eHapticType::LIGHT_IMPACT);
}

void BehaviourPlayerEnterRaftWheel::OnUpdate(float deltaTime) {
    const Vec3 target = _wheelPoint->Position();
    Body().SetPosition(engine::MoveTowards(Body().Position(), target, ENTER_SPEED * deltaTime));
    // Ends within 0.5 of the point, not on it. At 20 units a second and frames of 0.02 seconds, a
    // start 2 units away takes four steps of 0.4 and stops 0.4 short.
    if (glm::distance(Body().Position(), target) > ENTERED_DISTANCE) return;
    JoltRaft();
    Finish();
}

void BehaviourPlayerPoweringWheel::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    _exitTimer = EXIT_GRACE_SECONDS;
    Moves::FaceBow(Body());
    SetGait(Gait::RUN);
    GameManager::SwitchCamera(GameManager::ECamera::WHEEL);
    dynamic_cast<Player&>(*_character).EquipBat(false);
}

void BehaviourPlayerPoweringWheel::OnUpdate(float deltaTime) {
    _exitTimer -= deltaTime;
    // Only the sideways part of the stick counts, in both directions: x of -0.5 leaves, while x of
    // 0.4 or a full push forward does not.
    if (_exitTimer > 0 || std::abs(GameManager::_pPlayerInputVector().x) < EXIT_STICK) return;
    engine::tween::Kill(Body());
    Finish();
}

// A hit ends the run at once, even while _exitTimer is still running.
void BehaviourPlayerPoweringWheel::OnTakeDamage() {
    Animator().SetTrigger(GlobalDefines::ANIM_TAKE_DAMAGE);
    Finish();
}

void BehaviourPlayerExitRaftWheel::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    _character->OnExitRaftWheel();
    _character->ToggleNavAgent(true);
    JoltRaft();
    Finish();
}

void BehaviourEjectFromWheel::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    _character->OnExitRaftWheel();
    // Off, so that the agent does not fight the tween over the position. It is still off on
    // finishing; BeginWalking switches it on again.
    _character->ToggleNavAgent(false);
    const Vec3 aside = Body().LocalPosition() + engine::RIGHT * EJECT_DISTANCE;
    // Finish waits for the push of 3 units over half a second, made in local space.
    After(engine::tween::LocalMove(Body(), aside, EJECT_SECONDS), [this] { Finish(); });
}
