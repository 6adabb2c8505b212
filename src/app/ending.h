#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/system/save_fault.h"

/// How the game's process ends: what it tells the player, where, and its exit status.
struct Ending {
    /// Empty when there is nothing to tell.
    std::string said;
    engine::LogLevel level = engine::LogLevel::MESSAGE;
    /// Told where the window was too, for a player who started the game from a launcher.
    bool isBoxShown = false;
    int status = 0;
};

/// From why the run failed, empty when it did not, and how the saves stood at its end: both are told when both went
/// wrong. The player who chose to end the game is told only on the terminal what that lost, since a box would hold up
/// the end, and a spare copy that is behind loses nothing.
Ending EndingOf(const std::string& failure, const engine::SaveState& saves);
