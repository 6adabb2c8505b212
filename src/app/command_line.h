#pragma once

#include <optional>
#include <span>

/// The game's version, as the build names it.
extern const char* const GAME_VERSION;

/// Answers the command line as programs on this system do: "--help" and "--version" print their answer on standard
/// output, and any other argument is refused with the usage on standard error. The status to exit with when the
/// program ends there, else none, and the game starts.
std::optional<int> AnswerCommandLine(std::span<char*> arguments);
