/*
 * Drives a helper that minds a claw or a trap. SwitchState is the one place where the state
 * changes, and it redirects a request that NeedsTending no longer supports, so callers ask for the
 * next step without checking first. Subclasses supply the errand through BeginTending,
 * UpdateTending and EndTending, while a hit parks the job in TAKE_DAMAGE and _stateBeforeAttack
 * brings it back.
 */
#include "characters/helper/jobs/tending_jobs.h"

#include "characters/helper/helper.h"
#include "game/global_defines.h"
#include "raft/economy/resource_pickup.h"
#include "raft/stations/claw.h"
#include "raft/stations/traps.h"
#include "raft/tiles/tile.h"
#include "utilities/collection_extensions.h"

namespace {

constexpr float WALKABLE_SEARCH_DISTANCE = 5;
constexpr float PICKUP_REACH = 1;
constexpr float ACROSS_TRAP_DISTANCE = 0.125f;

}  // namespace

void TendingJob::BeginJob() {
    SwitchState(EState::WALK_TO_TILE);
}

void TendingJob::SwitchState(EState state) {
    // Runs even when TEND follows TEND, so each errand is closed before the next one begins.
    if (_state == EState::TEND) EndTending();
    if (state == EState::WAIT_TO_TEND && !NeedsTending()) state = EState::IDLE;
    // This is how a run of errands ends: a finished one asks for TEND again, and with nothing left
    // to do the helper walks back to its post.
    if (state == EState::TEND && !NeedsTending()) state = EState::WALK_TO_TILE;
    _state = state;
    // A second hit while hurt leaves this alone, so recovery still returns to the step before the
    // first hit. Re-entering that step restarts it: a half-filled wait begins again at 0.
    if (state != EState::TAKE_DAMAGE) _stateBeforeAttack = state;

    _helper->ToggleProgressDial(state == EState::WAIT_TO_TEND);
    switch (state) {
        case EState::WALK_TO_TILE: return WalkTo(Post());
        case EState::WAIT_TO_TEND:
            _gatherTimer = 0;
            _helper->UpdateProgressDial(0);
            return StandStill();
        case EState::TEND:
            _helper->ToggleNavAgent(true);
            SetGait(Gait::WALK);
            return BeginTending();
        case EState::IDLE: return StandStill();
        case EState::TAKE_DAMAGE: StandStill(); return CallForHelp();
    }
}

void TendingJob::OnUpdate(float deltaTime) {
    switch (_state) {
        case EState::WALK_TO_TILE:
            if (!UpdateWalkToPost()) break;
            SettleAtPost(-engine::RIGHT);
            return SwitchState(EState::WAIT_TO_TEND);
        case EState::WAIT_TO_TEND: return UpdateWait(deltaTime);
        case EState::TEND:
            if (UpdateTending()) SwitchState(EState::TEND);
            break;
        case EState::IDLE:
            if (NeedsTending()) SwitchState(EState::WAIT_TO_TEND);
            break;
        case EState::TAKE_DAMAGE:
            if (UpdateHurt(deltaTime)) SwitchState(_stateBeforeAttack);
            break;
    }
}

void TendingJob::UpdateWait(float deltaTime) {
    // The need can vanish during the wait, so it is checked on every update and not only on entry.
    if (!NeedsTending()) return SwitchState(EState::IDLE);
    _gatherTimer += deltaTime;
    _helper->UpdateProgressDial(_gatherTimer / _waitSeconds);
    if (_gatherTimer >= _waitSeconds) SwitchState(EState::TEND);
}

void TendingJob::OnTakeDamage() {
    if (_state != EState::WALK_TO_TILE) SwitchState(EState::TAKE_DAMAGE);
}

void TendingJob::CleanUp() {
    HelperJob::CleanUp();
    // Called whatever the state, so an EndTending override must cope with no errand having begun.
    EndTending();
}

void TendingJob::WalkNear(engine::Vec3 point) const {
    const std::uint32_t areas = _helper->_pNavMeshAgent()->AreaMask();
    // With no walkable spot within reach, no new destination is given.
    if (const auto spot = engine::navigation::SamplePosition(point, WALKABLE_SEARCH_DISTANCE, areas)) {
        _helper->SetNavAgentDestination(*spot);
    }
}

BehaviourHelperWorkClaw::BehaviourHelperWorkClaw() : TendingJob(GlobalDefines::HELPER_GATHER_RESOURCES_TIME) {}

bool BehaviourHelperWorkClaw::NeedsTending() const {
    return _helper->_pClaw()->_pHasPickups();
}

void BehaviourHelperWorkClaw::BeginTending() {
    // The list has a front here because SwitchState has just checked NeedsTending.
    _pickup = _helper->_pClaw()->_pResourcePickupsCollected().front();
    if (_pickup) WalkNear(_pickup->GetTransform().Position());
}

bool BehaviourHelperWorkClaw::UpdateTending() {
    const bool isStillThere =
        _pickup && CollectionExtensions::Contains(_helper->_pClaw()->_pResourcePickupsCollected(), _pickup);
    // A pickup that has left the claw's list counts as done, so the helper turns to the next one
    // instead of walking to an empty spot.
    if (!isStillThere) return true;
    if (!_helper->HasArrived(PICKUP_REACH)) return false;
    _pickup->Collect();
    return true;
}

TrapJob::TrapJob() : TendingJob(GlobalDefines::HELPER_RESET_TRAP_TIME) {}

void TrapJob::BeginJob() {
    _trap = _workTile->GetComponent<Trap>();
    TendingJob::BeginJob();
}

bool TrapJob::NeedsTending() const {
    return _trap && !_trap->_pPileTrapSet();
}

void TrapJob::BeginTending() {
    // Mirrors the helper's position through the tile's middle, so the path crosses the trap. With
    // the tile at x = 10 and the helper at 12, the target is 2 * 10 - 12 = 8.
    WalkNear(2.0f * _workTile->GetTransform().Position() - Body().Position());
    _helper->DropTrapLeaves(true);
}

bool TrapJob::UpdateTending() {
    if (!_helper->HasArrived(ACROSS_TRAP_DISTANCE)) return false;
    // Reached only after the crossing, so a hit on the way leaves the trap unprimed and the errand
    // starts over.
    _trap->PrimeTrap(true);
    return true;
}

void TrapJob::EndTending() {
    _helper->DropTrapLeaves(false);
}
