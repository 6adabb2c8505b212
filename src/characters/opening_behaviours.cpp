/*
 * Plays the opening chase as coroutines, one for each character taking part. A survivor's Start
 * passes its transform to Perform, which awaits the shared steps in turn: ride until the crash,
 * leap from the wreck, run to the raft. The player adds a look back and a shout, while a helper
 * adds random delays and distances and then jumps aboard. Zombies skip the ride and run for a line
 * behind the raft on a timer of their own.
 */
#include "characters/opening_behaviours.h"

#include "audio/sound/audio_helper.h"
#include "characters/moves.h"
#include "characters/player/player.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"

using engine::Vec3;
using namespace GlobalDefines;

namespace {

constexpr Moves::Arc LEAP{2, 0.5f};
constexpr float FACING_RAFT = 0;
constexpr float FACING_SIDEWAYS = 90;
constexpr float FACING_WRECK = 180;
/// How far behind the raft the runs end.
constexpr int RUN_END = 15;

constexpr float PLAYER_LEAP_DISTANCE = 15;
constexpr float LOOK_BACK_SECONDS = 0.5f;
constexpr float SHOUT_SECONDS = 1;
// Counted from the crash, the player leaps for 0.5 s, looks back for 0.5, shouts for 1, turns for
// 0.25 and runs for 6, which makes 8.25. A helper is dazed for 1.5 to 2, then takes 0.5, 0.25 and
// 5.75, which makes 8 to 8.5. Changing one duration shifts how closely the two arrive together.
constexpr float PLAYER_RUN_SECONDS = 6;
constexpr float FOOT_STEP_SECONDS = 0.2f;

constexpr float HELPER_SEAT_SPREAD = 2;
constexpr float MIN_HELPER_DAZE_SECONDS = 1.5f;
constexpr float MAX_HELPER_DAZE_SECONDS = 2;
constexpr int MIN_HELPER_LEAP = 10;
constexpr int MAX_HELPER_LEAP = 20;
constexpr float HELPER_RUN_SECONDS = 5.75f;
constexpr float HELPER_JUMP_REACH = 200;

constexpr float ZOMBIE_WAIT_SECONDS = 1.5f;
constexpr float ZOMBIE_RUN_SECONDS = 7;
constexpr int ZOMBIE_STRAGGLE = 5;

Vec3 RaftPosition() {
    return GameManager::_pRaft()->GetTransform().Position();
}

}  // namespace

void CrashSurvivor::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    if (parameters.empty()) return;
    const auto standPoint = FirstParameter<engine::Transform>();
    // Neither early return calls Finish, so nothing that follows the cut scene, such as the
    // player's jump to the raft, is set off from here.
    if (!standPoint)
        return engine::LogError("{}The opening cut scene needs a transform to start from", DEBUG_LOG_PREFIX);
    StartRoutine(Perform(standPoint));
}

engine::Routine CrashSurvivor::RideUntilCrash(engine::Ref<engine::Transform> standPoint, Vec3 offset) {
    _character->ToggleNavAgent(false);
    Body().SetParent(standPoint);
    Body().SetPosition(standPoint->Position() + offset);
    Body().SetRotation(standPoint->Rotation());
    co_await engine::Until(GameManager::_pHelicopterHasCrashed);
}

engine::Routine CrashSurvivor::LeapFromWreck(float distance) {
    // Off the stand point first, so that the leap is no longer carried along by the transform it
    // rode on.
    Body().SetParent(nullptr);
    Animator().SetBool(ANIM_IS_JUMPING, true);
    // The landing is worked out before TurnTo, since the turn changes the forward direction it
    // depends on. The turn is not awaited: it takes 0.25 s and plays during the 0.5 s leap.
    const Vec3 landing = Moves::AtHeight(Body().Position() + Body().Forward() * distance, GROUND_LEVEL);
    TurnTo(FACING_SIDEWAYS);
    co_await Moves::Jump(Body(), landing, LEAP);
    Animator().SetBool(ANIM_IS_JUMPING, false);
    _character->PlayLandingDustPfx();
}

engine::Routine CrashSurvivor::RunToRaft(float sideways, float seconds) {
    SetGait(Gait::RUN);
    _character->ToggleFeetDust(true);
    // The end point is fixed when the run starts. With the raft at z 40, it lies at z 25 on the
    // ground.
    const Vec3 end = Moves::AtHeight(RaftPosition() + Vec3(sideways, 0, -RUN_END), GROUND_LEVEL);
    co_await engine::tween::Move(Body(), end, seconds).SetEase(engine::Ease::LINEAR);
    _character->ToggleFeetDust(false);
    Body().SetParent(GameManager::_pRaft()->GetTransform());
}

engine::Tween CrashSurvivor::TurnTo(float yaw) {
    return engine::tween::Rotate(Body(), Vec3(0, yaw, 0), Moves::TURN_SECONDS);
}

engine::Routine BehaviourPlayerOpeningCutScene::Perform(engine::Ref<engine::Transform> standPoint) {
    co_await RideUntilCrash(standPoint, {});
    co_await LeapFromWreck(PLAYER_LEAP_DISTANCE);
    TurnTo(FACING_WRECK);
    co_await engine::Seconds(LOOK_BACK_SECONDS);
    co_await Shout();
    co_await TurnTo(FACING_RAFT);
    // Started without co_await, because the loop has no exit of its own and awaiting it would
    // never reach the run.
    StartRoutine(PlayFootSteps());
    co_await RunToRaft(0, PLAYER_RUN_SECONDS);
    Finish();
}

engine::Routine BehaviourPlayerOpeningCutScene::Shout() {
    auto& player = dynamic_cast<Player&>(*_character);
    player.ToggleOpeningCutSceneTextActive(true);
    co_await engine::Seconds(SHOUT_SECONDS);
    player.ToggleOpeningCutSceneTextActive(false);
}

engine::Routine BehaviourPlayerOpeningCutScene::PlayFootSteps() {
    for (;;) {
        AudioHelper::PlaySfx(AUDIO_SFX_FOOT_STEP);
        co_await engine::Seconds(FOOT_STEP_SECONDS);
    }
}

engine::Routine BehaviourHelperOpeningCutScene::Perform(engine::Ref<engine::Transform> standPoint) {
    // A random point in the unit sphere, doubled and flattened to height 0, seats each helper
    // within 2 units of the stand point.
    co_await RideUntilCrash(standPoint, Moves::AtHeight(engine::random::InsideUnitSphere() * HELPER_SEAT_SPREAD, 0));
    co_await engine::Seconds(engine::random::Range(MIN_HELPER_DAZE_SECONDS, MAX_HELPER_DAZE_SECONDS));
    co_await LeapFromWreck(static_cast<float>(engine::random::Range(MIN_HELPER_LEAP, MAX_HELPER_LEAP)));
    co_await TurnTo(FACING_RAFT);
    co_await RunToRaft(static_cast<float>(engine::random::Range(-TILE_SIZE, TILE_SIZE)), HELPER_RUN_SECONDS);

    // Both branches end in JoinRaft, so a helper that finds no deck point is still added to the
    // raft, just without the jump.
    if (const auto deck = Moves::FindDeckPoint(Body().Position(), HELPER_JUMP_REACH)) {
        SetGait(Gait::STAND);
        AfterJump(Moves::JumpAboard(Body(), *deck, Moves::CROSSING), [this] { JoinRaft(); });
    } else {
        JoinRaft();
    }
}

void BehaviourHelperOpeningCutScene::JoinRaft() {
    GameManager::_pInstance()->AddHelperToRaft(_character, true);
    Finish();
}

void BehaviourZombieOpeningCutScene::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    StartRoutine(Chase());
}

engine::Routine BehaviourZombieOpeningCutScene::Chase() {
    _character->ToggleFeetDust(true);
    co_await engine::Seconds(ZOMBIE_WAIT_SECONDS);

    SetGait(Gait::RUN);
    const auto behind = static_cast<float>(engine::random::Range(RUN_END, RUN_END + ZOMBIE_STRAGGLE));
    // Each zombie keeps its own x, so the crowd runs in parallel lanes instead of converging. With
    // the raft at z 40 and 18 drawn for the distance, it stops at z 22, never ahead of the line
    // where the survivors' runs end.
    const Vec3 end(Body().Position().x, GROUND_LEVEL, RaftPosition().z - behind);
    Body().LookAt(end);
    After(engine::tween::Move(Body(), end, ZOMBIE_RUN_SECONDS).SetEase(engine::Ease::LINEAR), [this] { Finish(); });
}

void BehaviourZombieOpeningCutScene::CleanUp() {
    _character->ToggleFeetDust(false);
}
