/*
 * Keeps a helper running in a raft wheel, and decides when the raft may leave a haven. Normally it
 * walks to the wheel, steps in and powers it until the raft docks, then waits in place for the
 * player's visit to be over. Two things carry that decision: the flag that the player has been
 * ashore, and a timer that runs down only while the player walks the deck. OnUpdate keeps both
 * current in every state, then lets the state act. A hit throws the helper out, and once recovered
 * it walks back.
 */
#include "characters/helper/jobs/behaviour_helper_work_wheel.h"

#include "characters/helper/helper.h"
#include "characters/moves.h"
#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "game/voyage/raft_wheel.h"
#include "game/world/safe_haven.h"
#include "raft/tiles/tile.h"

using engine::Vec3;

namespace {

/// The share of its move speed at which the helper drifts back to the middle of the wheel.
constexpr float CENTRING_PACE = 0.25f;
constexpr float THROWN_DISTANCE = 2;
constexpr float THROWN_HEIGHT = 0.25f;
constexpr float THROWN_SECONDS = 0.35f;

bool IsDocked() {
    return GameManager::_pGameState() == GameManager::EGameState::SAFE_HAVEN;
}

BehaviourBase::EBehaviour PlayerBehaviour() {
    return GameManager::_pPlayer()->GetBehaviour();
}

// Tween targets are given in the raft's frame, so that they stay right while the raft moves.
Vec3 OnRaft(Vec3 worldPoint) {
    return GameManager::_pRaft()->GetTransform().InverseTransformPoint(worldPoint);
}

}  // namespace

void BehaviourHelperWorkWheel::BeginJob() {
    // Put to work at a haven that the player has already been on, it must not wait for a second visit.
    const auto haven = GameManager::_pCurrentSafeHaven();
    _hasPlayerBoardedSafeHavenAtLeastOnce = IsDocked() && haven && haven->_pHasPlayerLanded();
    _gatherResourceTimer = GATHER_RESOURCE_TIME;
    _takeDamagePosition = FindOpenSide();
    SwitchState(EState::WALK_TO_WHEEL);
}

// The first unlocked neighbour in another column decides: with the wheel at column 2, a tile at 3
// gives right and one at 1 gives left. With none the result is zero, and the helper is not thrown
// sideways.
Vec3 BehaviourHelperWorkWheel::FindOpenSide() const {
    for (const auto& neighbour : GameManager::GetTileNeighbours(_workTile)) {
        if (!neighbour || !neighbour->_pIsUnlocked() || neighbour->_pXPos() == _workTile->_pXPos()) continue;
        return neighbour->_pXPos() > _workTile->_pXPos() ? engine::RIGHT : -engine::RIGHT;
    }
    return {};
}

engine::Transform& BehaviourHelperWorkWheel::WheelPoint() const {
    return *_helper->_pRaftWheel()->_pPlayerPoint();
}

void BehaviourHelperWorkWheel::SwitchState(EState state) {
    _state = state;
    switch (state) {
        case EState::WALK_TO_WHEEL: return WalkTo(_helper->_pRaftWheel()->GetTransform().Position());
        case EState::POWER_WHEEL:
            engine::LogMessage("{} EState.POWER_WHEEL", DEBUG_LOG_PREFIX);
            StepIntoWheel();
            // The helper takes its place in the wheel even when docked, but waits there if the
            // player has not been ashore yet.
            if (IsDocked() && !_hasPlayerBoardedSafeHavenAtLeastOnce) return SwitchState(EState::WAIT_AT_SAFE_HAVEN);
            return StartPowering();
        case EState::WAIT_AT_SAFE_HAVEN: return StopPowering();
        // Lasts until the next update, which looks at where the player is and picks powering or
        // more waiting.
        case EState::RE_START_AFTER_SAFE_HAVEN: return;
        case EState::TAKE_DAMAGE:
            CallForHelp();
            StopPowering();
            // Refilled, so that at a haven a hurt helper must sit out the full time again before
            // it may power the wheel.
            _gatherResourceTimer = GATHER_RESOURCE_TIME;
            return GetThrownAside();
    }
}

void BehaviourHelperWorkWheel::StepIntoWheel() {
    // Only one character fits in a wheel, so a player in this one is thrown out first.
    if (const auto player = GameManager::_pPlayer(); player->_pRaftWheel() == _helper->_pRaftWheel()) {
        player->AbortCurrentBehaviour();
        player->TryStartBehaviour(EBehaviour::EJECT_FROM_WHEEL);
    }
    _helper->ToggleNavAgent(false);
    // Ends a throw that may still be running, which would pull the body against the two new
    // tweens.
    engine::tween::Kill(Body());
    engine::tween::Rotate(Body(), WheelPoint().Rotation(), Moves::TURN_SECONDS);
    engine::tween::LocalMove(Body(), OnRaft(WheelPoint().Position()), Moves::TURN_SECONDS);
}

void BehaviourHelperWorkWheel::StartPowering() {
    _helper->_pRaftWheel()->SwitchState(RaftWheel::EState::SPIN);
    SetGait(Gait::RUN);
    // Cleared on departure, so that the next haven waits for a visit of its own.
    _hasPlayerBoardedSafeHavenAtLeastOnce = false;
    GameManager::_pRaft()->Move();
}

void BehaviourHelperWorkWheel::StopPowering() {
    SetGait(Gait::STAND);
    _helper->_pRaftWheel()->SwitchState(RaftWheel::EState::IDLE);
    // With two wheels turning, stopping one leaves the raft under way.
    if (!GameManager::IsAnyOtherCharacterPoweringRaft(_helper)) GameManager::_pRaft()->Stop();
}

void BehaviourHelperWorkWheel::GetThrownAside() {
    // Measured from the wheel and not from the body, so repeated hits do not push the helper
    // further out.
    const Vec3 aside = OnRaft(WheelPoint().Position()) + _takeDamagePosition * THROWN_DISTANCE;
    const float height = _workTile->GetTransform().Position().y + THROWN_HEIGHT;
    engine::tween::Kill(Body());
    engine::tween::LocalMove(Body(), Moves::AtHeight(aside, height), THROWN_SECONDS).SetEase(engine::Ease::LINEAR);
}

void BehaviourHelperWorkWheel::OnUpdate(float deltaTime) {
    const bool isPlayerOnDeck = PlayerBehaviour() == EBehaviour::PLAYER_MOVE_ON_RAFT;
    // Time that the player spends ashore, or busy with another behaviour, does not count.
    if (isPlayerOnDeck && _gatherResourceTimer > 0) _gatherResourceTimer -= deltaTime;
    // Hurt or on its way back, the helper still sees the player go ashore, or it would wait for a visit already paid.
    if (IsDocked() && PlayerBehaviour() == EBehaviour::MOVE_ON_SAFE_HAVEN) NotePlayerOnHaven();

    switch (_state) {
        case EState::WALK_TO_WHEEL:
            // Away from a haven the helper climbs in as soon as it arrives. When docked it also
            // needs the timer to have run out.
            if (_helper->HasArrived() && (_gatherResourceTimer <= 0 || !IsDocked())) SwitchState(EState::POWER_WHEEL);
            break;
        case EState::POWER_WHEEL: return UpdatePowering(deltaTime);
        case EState::WAIT_AT_SAFE_HAVEN:
            if (UpdateHavenVisit()) SwitchState(EState::RE_START_AFTER_SAFE_HAVEN);
            break;
        case EState::RE_START_AFTER_SAFE_HAVEN:
            engine::LogMessage("{} SwitchState(EState.RE_START_AFTER_SAFE_HAVEN) {}", DEBUG_LOG_PREFIX,
                               engine::ToText(PlayerBehaviour()));
            return SwitchState(isPlayerOnDeck ? EState::POWER_WHEEL : EState::WAIT_AT_SAFE_HAVEN);
        case EState::TAKE_DAMAGE:
            if (UpdateHurt(deltaTime)) SwitchState(EState::WALK_TO_WHEEL);
            break;
    }
}

void BehaviourHelperWorkWheel::UpdatePowering(float deltaTime) {
    if (IsDocked()) SwitchState(EState::WAIT_AT_SAFE_HAVEN);
    // At a move speed of 4 this is 1 unit a second. MoveTowards stops at the target, so the body
    // does not overshoot the middle.
    const float step = _helper->_pMoveSpeed() * CENTRING_PACE * deltaTime;
    Body().SetPosition(engine::MoveTowards(Body().Position(), WheelPoint().Position(), step));
}

/// Whether it is time to try for the wheel again.
bool BehaviourHelperWorkWheel::UpdateHavenVisit() {
    using enum SafeHaven::EState;
    const auto haven = GameManager::_pCurrentSafeHaven();
    const SafeHaven::EState state = haven ? haven->_pState() : NONE;
    // A haven in this state ends the wait at once, whatever the timer says.
    if (state == SAVE_HELPER) return true;
    // Once something else has driven the raft off, there is no visit left to wait for.
    if (state == NONE || state == DESTROYED) return !IsDocked();

    if (!_hasPlayerBoardedSafeHavenAtLeastOnce) {
        // While the haven is in this state, only the player being seen ashore counts as a visit.
        // In the remaining states the visit is taken as made.
        if (state == ROB) return false;
        NoteBoarding();
    }
    return _gatherResourceTimer <= 0;
}

/// The raft leaves only once the player has been back aboard for a while.
void BehaviourHelperWorkWheel::NotePlayerOnHaven() {
    // Refilled every frame that the player is ashore, so the countdown starts afresh on the return
    // to the deck.
    _gatherResourceTimer = GATHER_RESOURCE_TIME;
    if (!_hasPlayerBoardedSafeHavenAtLeastOnce) NoteBoarding();
}

void BehaviourHelperWorkWheel::NoteBoarding() {
    _hasPlayerBoardedSafeHavenAtLeastOnce = true;
    const auto haven = GameManager::_pCurrentSafeHaven();
    engine::LogMessage("{}_hasPlayerBoardedSafeHavenAtLeastOnce = true : save haven state {}", DEBUG_LOG_PREFIX,
                       engine::ToText(haven ? haven->_pState() : SafeHaven::EState::NONE));
}

void BehaviourHelperWorkWheel::OnTakeDamage() {
    // A hit on the way to the wheel is ignored. One that comes while the helper is already hurt
    // starts the throw and the call for help over again.
    if (_state != EState::WALK_TO_WHEEL) SwitchState(EState::TAKE_DAMAGE);
}
