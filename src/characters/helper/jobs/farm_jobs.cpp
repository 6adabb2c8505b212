/*
 * Runs one work loop for three kinds of farm: a Style supplies the numbers, the overrides supply
 * tool, animation and strokes. The helper walks to its post, then SwitchState alternates between
 * rounds and rests. UpdateRound times the strokes from _chopAnimTime and ends in DROP, which makes
 * the producing stroke and passes straight on to WAIT_FOR_DROP. There the farm is toggled, and its
 * cooldown decides between a rest and another round.
 */
#include "characters/helper/jobs/farm_jobs.h"

#include "characters/helper/helper.h"
#include "engine/core/log.h"
#include "game/global_defines.h"
#include "raft/stations/farms.h"
#include "raft/tiles/tile.h"

using namespace GlobalDefines;

namespace {

constexpr const char* STROKE_CLIP = "Sword And Shield Slash";
constexpr int STROKES_BEFORE_RUSH = 3;
/// In stroke lengths.
constexpr float ROUND_LENGTH = 3.25f;

}  // namespace

void FarmJob::BeginJob() {
    _farm = TakeUpFarm();
    SwitchState(EState::WALK_TO_TILE);
}

void FarmJob::CleanUp() {
    HelperJob::CleanUp();
    // Rush and rest leave their own playback speed on the animator, so it goes back to normal for
    // whatever plays next.
    Animator().SetSpeed(1);
}

float FarmJob::StrokeSeconds() const {
    return Animator().ClipLength(STROKE_CLIP);
}

std::string FarmJob::NameOf(EState state) const {
    if (state == EState::WAIT_FOR_DROP) return fmt::format("WAIT_FOR_{}_DROP", _style.product);
    if (state == EState::DROP) return fmt::format("DROP_{}", _style.product);
    return state == EState::IDLE ? "IDLE" : "WALK_TO_TILE";
}

void FarmJob::SwitchState(EState state) {
    engine::LogMessage("{} switch state:{}", _style.logPrefix, NameOf(state));
    _state = state;
    switch (state) {
        case EState::WALK_TO_TILE: return WalkTo(Post());
        case EState::WAIT_FOR_DROP:
            // Each entry flips the farm between working and resting.
            StandStill();
            // Must come before the cooldown is read, since the toggled state picks what follows:
            // IDLE on cooldown, otherwise a new round.
            ToggleFarmWork();
            engine::LogMessage("{}Cooldown:{}", _style.logPrefix, _farm->_pOnCooldown() ? "True" : "False");
            return _farm->_pOnCooldown() ? SwitchState(EState::IDLE) : BeginRound();
        // Lasts only for this call, as it goes on to WAIT_FOR_DROP itself, so OnUpdate needs no
        // branch for it. The rest speed holds until BeginRound sets 1 again.
        case EState::DROP:
            AnimateWork(false);
            Animator().SetSpeed(_style.restSpeed);
            Stroke(true);
            return SwitchState(EState::WAIT_FOR_DROP);
        case EState::IDLE:
            _waitIdleTimer = _style.restSeconds;
            // Emptied before it is shown, so that the last value of an earlier rest does not flash
            // up.
            _helper->UpdateProgressDial(0);
            return _helper->ToggleProgressDial(true);
    }
}

void FarmJob::OnUpdate(float deltaTime) {
    if (_state == EState::WAIT_FOR_DROP) return UpdateRound(deltaTime);
    if (_state == EState::IDLE) return UpdateRest(deltaTime);
    if (UpdateWalkToPost()) Arrive();
}

void FarmJob::Arrive() {
    SettleAtPost(engine::FORWARD);
    OnArrived();
    SwitchState(EState::WAIT_FOR_DROP);
}

void FarmJob::BeginRound() {
    _helper->ToggleProgressDial(false);
    _chopTimer = 0;
    _chopCount = 0;
    _chopAnimTime = StrokeSeconds();
    // Starting at half a stroke makes the blows land at about 0.5, 1.5 and 2.5 stroke lengths.
    // With the metal farm's 2 seconds that is 1, 3 and 5 seconds into the round.
    _swingTimer = _chopAnimTime / 2;
    Animator().SetSpeed(1);
    AnimateWork(true);
}

void FarmJob::UpdateRound(float deltaTime) {
    _chopTimer += deltaTime;
    _swingTimer -= deltaTime;
    if (_swingTimer < 0) {
        _swingTimer = _chopAnimTime;
        Stroke(false);
        // Equality sets the speed once a round, on the third stroke. Only playback changes; the
        // timers still use the stroke length taken at the start.
        if (++_chopCount == STROKES_BEFORE_RUSH) Animator().SetSpeed(_style.rushSpeed);
    }
    // 3.25 lengths falls after the third blow and before a fourth would land at 3.5, so DROP
    // supplies the last stroke instead. For metal that is at 6.5 seconds.
    if (_chopTimer >= ROUND_LENGTH * _chopAnimTime) SwitchState(EState::DROP);
}

void FarmJob::UpdateRest(float deltaTime) {
    // Read before this frame is taken off, so the dial starts at 0; with half of restSeconds left
    // it shows 0.5.
    _helper->UpdateProgressDial(1 - _waitIdleTimer / _style.restSeconds);
    _waitIdleTimer -= deltaTime;
    if (_waitIdleTimer <= 0) SwitchState(EState::WAIT_FOR_DROP);
}

BehaviourHelperWorkWoodFarm::BehaviourHelperWorkWoodFarm()
    : FarmJob({.logPrefix = DEBUG_LOG_PREFIX,
               .product = "WOOD",
               .post = {0, 0, -0.5f},
               .rushSpeed = 1.618f,
               .restSpeed = 1,
               .restSeconds = HELPER_WAIT_TO_CHOP_WOOD_TIME}) {}

Farm& BehaviourHelperWorkWoodFarm::TakeUpFarm() {
    _helper->ToggleAxeActive(true);
    _woodFarm = _workTile->GetComponent<WoodFarm>();
    return *_woodFarm;
}

void BehaviourHelperWorkWoodFarm::ToggleFarmWork() {
    _woodFarm->ToggleChopWood();
}

void BehaviourHelperWorkWoodFarm::AnimateWork(bool isWorking) {
    Animator().SetBool(ANIM_IS_ATTACKING_WITH_BAT, isWorking);
}

void BehaviourHelperWorkWoodFarm::Stroke(bool isProducing) {
    _woodFarm->TakeHit(isProducing);
}

BehaviourHelperWorkMetalFarm::BehaviourHelperWorkMetalFarm()
    : FarmJob({.logPrefix = DEBUG_LOG_PREFIX,
               .product = "METAL",
               .post = {0, 0, -1.5f},
               .rushSpeed = 1.18f,
               .restSpeed = 0.441f,
               .restSeconds = HELPER_WAIT_TO_HAMMER_METAL_TIME}) {}

Farm& BehaviourHelperWorkMetalFarm::TakeUpFarm() {
    _helper->ToggleHammerActive(true);
    _metalFarm = _workTile->GetComponent<MetalFarm>();
    return *_metalFarm;
}

void BehaviourHelperWorkMetalFarm::ToggleFarmWork() {
    _metalFarm->ToggleHammerMetal();
}

void BehaviourHelperWorkMetalFarm::AnimateWork(bool isWorking) {
    Animator().SetBool(ANIM_IS_HAMMERING_ANVIL, isWorking);
}

void BehaviourHelperWorkMetalFarm::Stroke(bool isProducing) {
    _metalFarm->TakeHit(isProducing);
}

BehaviourHelperWorkRopeFarm::BehaviourHelperWorkRopeFarm()
    : FarmJob({.logPrefix = DEBUG_LOG_PREFIX,
               .product = "ROPE",
               .post = {-0.25f, 0, 0.25f},
               .rushSpeed = 1.618f,
               .restSpeed = 1,
               .restSeconds = HELPER_WAIT_TO_CHOP_WOOD_TIME}) {}

Farm& BehaviourHelperWorkRopeFarm::TakeUpFarm() {
    _helper->ToggleJacketActive(true);
    _ropeFarm = _workTile->GetComponent<RopeFarm>();
    return *_ropeFarm;
}

void BehaviourHelperWorkRopeFarm::ToggleFarmWork() {
    _ropeFarm->ToggleLoomRope();
}

// Sitting and working exclude each other, so both flags are set together. OnArrived calls this
// with false to seat the helper before the first round or rest.
void BehaviourHelperWorkRopeFarm::AnimateWork(bool isWorking) {
    Animator().SetBool(ANIM_IS_SITTING, !isWorking);
    Animator().SetBool(ANIM_START_WORK_NET, isWorking);
}

void BehaviourHelperWorkRopeFarm::Stroke(bool isProducing) {
    _ropeFarm->MakeRope(isProducing);
}
