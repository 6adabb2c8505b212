#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/system/save_fault.h"

/// The running engine's preference store: one flat map of integers, floats and strings.
/// A write replaces a value of any kind; a read of another kind gives the default, and is logged as an error. Writes
/// last only once flushed.
namespace engine::preferences {

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, const std::string& defaultValue = "");

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, const std::string& value);

/// Writes every change to disk in one transaction. A failure is logged, and the next flush tries again; so does the
/// engine, every few tens of seconds of play, while saves fail.
void Flush();
/// Where the saves stand: why the last flush failed, when it did, and whether the progress is in the store all the
/// same. The game words it for the player.
const SaveState& Saves();
/// Set when the saved game could not be read at the start and a new one began.
const std::optional<DamagedGame>& DamagedAtStart();

}  // namespace engine::preferences
