/*
 * Works out when a raft waiting at a haven may leave, as a small state machine fed by its owner. A
 * visit sets one flag, the return aboard trades it for the restart flag and a full timer, and
 * CountDown then runs that timer down. Setting off clears both flags.
 */
#include "raft/stations/haven_return.h"

#include "characters/character_base.h"
#include "game/world/safe_haven.h"

void HavenReturn::OnGameStateChanged(GameManager::EGameState state) {
    if (state == GameManager::EGameState::SAFE_HAVEN) {
        _restartAfterSafeHavenCooldownTimer = RESTART_AFTER_SAFE_HAVEN_COOLDOWN;
    } else if (state == GameManager::EGameState::MOVE_RAFT) {
        _playerHasBeenOnSafeHavenAtLeastOnce = false;
        _canRestart = false;
    }
}

void HavenReturn::CountEarlierVisit() {
    const engine::Ref<SafeHaven> haven = GameManager::_pCurrentSafeHaven();
    if (GameManager::_pGameState() != GameManager::EGameState::SAFE_HAVEN || !haven || !haven->_pHasPlayerLanded())
        return;
    // With a restart already pending, marking the visit again would make WatchPlayer refill the
    // timer.
    if (!_canRestart) _playerHasBeenOnSafeHavenAtLeastOnce = true;
}

void HavenReturn::WatchPlayer() {
    const BehaviourBase::EBehaviour doing = GameManager::_pPlayer()->GetBehaviour();
    if (doing == BehaviourBase::EBehaviour::MOVE_ON_SAFE_HAVEN) {
        _playerHasBeenOnSafeHavenAtLeastOnce = true;
        _canRestart = false;
    } else if (_playerHasBeenOnSafeHavenAtLeastOnce && doing == BehaviourBase::EBehaviour::PLAYER_MOVE_ON_RAFT) {
        _restartAfterSafeHavenCooldownTimer = RESTART_AFTER_SAFE_HAVEN_COOLDOWN;
        // Cleared so that the timer is filled once per visit, not on each frame aboard.
        _playerHasBeenOnSafeHavenAtLeastOnce = false;
        _canRestart = true;
    }
}

bool HavenReturn::CountDown(float seconds) {
    _restartAfterSafeHavenCooldownTimer -= seconds;
    return _restartAfterSafeHavenCooldownTimer <= 0;
}
