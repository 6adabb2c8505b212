#pragma once

#include "game/game_manager.h"

/// Notices that the player has been on the haven and is back aboard, and counts down from then.
class HavenReturn {
public:
    static constexpr float RESTART_AFTER_SAFE_HAVEN_COOLDOWN = 2;

    /// The player is back, and the raft has not yet set off.
    bool CanRestart() const { return _canRestart; }

    void OnGameStateChanged(GameManager::EGameState state);
    /// Counts a visit that the player paid to the haven before this began to watch, so as not to wait for another.
    void CountEarlierVisit();
    /// Call each frame, while there is a player.
    void WatchPlayer();
    /// True once the time has run out.
    bool CountDown(float seconds);

private:
    float _restartAfterSafeHavenCooldownTimer = 0;
    bool _playerHasBeenOnSafeHavenAtLeastOnce = false;
    bool _canRestart = false;
};
