#pragma once

#include <string>

#include "engine/system/save_fault.h"

/// What the player is told of the saves, from what the engine reports: the notice over the game, why the start
/// stopped, and what the close could not save. Each says what happened, where, and what the player can do.
namespace save_words {

/// Over the game while saves fail; empty while they go through. Short enough for a phone's width.
std::string Notice(const engine::SaveState& saves);
/// Once the game is up, when its saved game could not be read and a new one began.
std::string NewGame(const engine::DamagedGame& damaged);
/// Why the game stopped at its start, and that it changed nothing in the folder, or what it could not take back.
std::string StartStopped(const engine::SaveFault& fault);
/// What the close could not save, and since when; empty when its save went through.
std::string AtClose(const engine::SaveState& saves);

}  // namespace save_words
