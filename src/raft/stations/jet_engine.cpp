/*
 * Moves the raft when the game state turns to MOVE_RAFT, stops it on other changes, and ends a
 * haven stay by itself. Initialise applies the speed bonus and subscribes to state changes;
 * OnFrame then feeds HavenReturn at the haven and asks for MOVE_RAFT when its countdown ends. A
 * separate controller mirrors the raft's motion into an animator.
 */
#include "raft/stations/jet_engine.h"

#include "characters/character_base.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "game/voyage/raft.h"

using EGameState = GameManager::EGameState;

ENGINE_REGISTER(JetEngine);
ENGINE_REGISTER(JetEngine_Controller);

void JetEngine::Initialise() {
    if (const engine::Ref<Raft> raft = GameManager::_pRaft()) {
        raft->ApplyJetSpeedMutliplier(_raftSpeedMultiplier);
        // The raft may already be under way, with no state change to come that would start it.
        if (GameManager::_pGameState() == EGameState::MOVE_RAFT) raft->Move();
    } else {
        engine::LogError("{} GameManager._pRaft is null!", DEBUG_LOG_PREFIX);
    }
    // Repeat calls must not add a second subscription, or a state change would be handled twice.
    if (!_initialised) GameManager::_OnGameStateChanged.Subscribe(this, &JetEngine::OnGameStateChanged);
    // Built at a haven that the player has already been on and left, it must not wait for a second visit.
    _havenReturn.CountEarlierVisit();
    _initialised = true;
}

void JetEngine::OnGameStateChanged(EGameState state) {
    _havenReturn.OnGameStateChanged(state);
    const engine::Ref<Raft> raft = GameManager::_pRaft();
    if (!raft) return;
    if (state == EGameState::MOVE_RAFT) {
        raft->Move();
    } else {
        raft->Stop();
    }
}

void JetEngine::OnFrame() {
    const engine::Ref<CharacterBase> player = GameManager::_pPlayer();
    if (!_initialised || !player || GameManager::_pGameState() != EGameState::SAFE_HAVEN) return;
    _havenReturn.WatchPlayer();
    if (!_havenReturn.CanRestart()) return;
    const bool isWalking = player->GetBehaviour() == BehaviourBase::EBehaviour::PLAYER_MOVE_ON_RAFT;
    // Anything but walking passes 0, which pauses the count: with 0.5 seconds left, 0.5 remain
    // when the player walks again.
    if (_havenReturn.CountDown(isWalking ? engine::time::Delta() : 0)) {
        GameManager::SwitchGameState(EGameState::MOVE_RAFT);
    }
}

void JetEngine_Controller::OnFrame() {
    if (!_Animator || _isMoving == GameManager::IsRaftMoving()) return;
    _isMoving = !_isMoving;
    _Animator->SetBool(engine::ParameterHash("Moving"), _isMoving);
}
