#pragma once

#include <optional>
#include <span>
#include <string>

/// The game's version, as the build names it.
extern const char* const GAME_VERSION;

/// Answers the command line as programs on this system do: "--help" (or "-h") and "--version" print their answer on
/// standard output wherever they stand before a "--", which ends the options, and any other argument is refused with
/// the usage on standard error. The status to exit with when the program ends there, else none, and the game starts.
std::optional<int> AnswerCommandLine(std::span<char*> arguments);

/// Prints an answer on standard output and tells whether all of it got there; when it did not, `program` says so on
/// standard error.
bool PrintAnswer(const char* program, const std::string& text);
