/*
 * Turns the wheel and moves the treadmill floor each frame, and while idle watches for a player to
 * take in. SwitchState sets the state that the speed eases towards. CheckForPlayer only asks the
 * player to start the entering behaviour and does not itself set the wheel spinning.
 */
#include "game/voyage/raft_wheel.h"

#include "characters/character_base.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "game/game_manager.h"
#include "game/world/safe_haven.h"
#include "raft/tiles/tile.h"

ENGINE_REGISTER(RaftWheel);

using EBehaviour = BehaviourBase::EBehaviour;

namespace {

// Compared with a squared length, so the reach is about 1.41 units.
constexpr float REACH_SQUARED = 2;
// A running treadmill sinks by a share of its height and bobs.
constexpr float TREAD_SINK = 0.225f;
constexpr float TREAD_BOB_HEIGHT = 0.1f;
constexpr float TREAD_BOB_RATE = 0.125f;

}  // namespace

void RaftWheel::OnCreate() {
    _tile = GetComponentInParents<Tile>();
    // The floor is always placed relative to this position, so its offsets do not add up from
    // frame to frame.
    if (_isTreadmill) _baseTreadPosition = _treadFloor->LocalPosition();
}

void RaftWheel::SwitchState(EState state) {
    _state = state;
    // Keeps a player who has just stepped off, and is still within reach, from being taken
    // straight back.
    if (state == EState::IDLE) ResetCoolDownTime();
}

void RaftWheel::OnFrame() {
    const float delta = engine::time::Delta();
    // Closes a share of the gap each frame, so the wheel also coasts to a halt after turning idle.
    // At 60 frames a second and the default values, the first step is about 50 * 0.033 = 1.7.
    _currentSpeed = engine::Lerp(_currentSpeed, _state == EState::SPIN ? _maxSpeed : 0, delta * _acceleration);
    if (_isTreadmill) MoveTreadFloor();
    if (_state == EState::IDLE) CheckForPlayer();
    if (_pivot) _pivot->RotateLocal(engine::AngleAxis(-delta * _currentSpeed, engine::RIGHT));
}

void RaftWheel::MoveTreadFloor() {
    float lift = 0;
    if (_state == EState::SPIN) {
        const auto phase = static_cast<float>(engine::time::SinceStart() * _currentSpeed * TREAD_BOB_RATE);
        // The absolute value turns the sine into hops. At a speed of 50 the phase grows by 6.25 a
        // second, which gives a hop about every half second.
        lift = std::abs(TREAD_BOB_HEIGHT * std::sin(phase)) - TREAD_SINK * _baseTreadPosition.y;
    }
    _treadFloor->SetLocalPosition(_baseTreadPosition + lift * engine::UP);
}

bool RaftWheel::IsOpenToPlayer() const {
    const engine::Ref<CharacterBase> player = GameManager::_pPlayer();
    if (!player || player->GetBehaviour() != EBehaviour::PLAYER_MOVE_ON_RAFT) return false;
    if (!_tile->_pIsUnlocked() || GameManager::IsHelperWorkingTile(_tile)) return false;
    // Survivors are owed an answer before the raft rolls on.
    const engine::Ref<SafeHaven> haven = GameManager::_pCurrentSafeHaven();
    return !(GameManager::_pGameState() == GameManager::EGameState::SAFE_HAVEN && haven && haven->_pHasHelper());
}

void RaftWheel::CheckForPlayer() {
    // Any interruption restarts the countdown, so the player has to be free for the whole
    // cool-down without a break.
    if (!IsOpenToPlayer()) return ResetCoolDownTime();
    _coolDown -= engine::time::Delta();
    if (_coolDown > 0) return;
    const engine::Ref<CharacterBase> player = GameManager::_pPlayer();
    if (engine::LengthSquared(player->GetTransform().Position() - GetTransform().Position()) <= REACH_SQUARED) {
        player->TryStartBehaviour(EBehaviour::PLAYER_ENTER_WHEEL, {this});
    }
}
