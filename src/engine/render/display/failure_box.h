#pragma once

#include <string>

namespace engine {

/// Tells the player why the game has stopped, in a box of its own where the window was, and waits until they close
/// it. With no display, or drawing into memory, it shows nothing, so that no run that nobody watches can wait on it.
void ShowFailureBox(const std::string& title, const std::string& reason);

}  // namespace engine
