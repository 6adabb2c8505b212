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

/// For a text that its reader cannot make sense of, such as one that is no stock: it is kept as a value of another
/// kind is. Logged as an error once for each key, naming what it holds and `what` the reader wanted; when it is the
/// saved value, both files are kept aside before a save writes over it, and DamagedAtStart says so. `used`, the text
/// of what the reader plays with instead, then takes its place.
void ReportUnreadable(std::string_view key, std::string_view what, const std::string& used);

/// Writes every change to disk in one transaction. A failure is logged, and the next flush tries again; so does the
/// engine, every few tens of seconds of play, while saves fail.
void Flush();
/// Where the saves stand: why the last flush failed, when it did, and whether the progress is in the store all the
/// same. The game words it for the player.
const SaveState& Saves();
/// Set when the saved game could not be read at the start and a new one began.
const std::optional<DamagedGame>& DamagedAtStart();

}  // namespace engine::preferences
