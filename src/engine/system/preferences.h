#pragma once

#include <string>
#include <string_view>

/// The running engine's preference store: one flat map of integers, floats and strings.
/// A write replaces a value of any kind; a read of another kind gives the default. Writes last only once flushed.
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

/// Writes every change to disk in one transaction. A failure is logged, and the next flush tries again.
void Flush();
/// Why progress is not being saved, in words for the player; empty while saves go through.
const std::string& SaveFailure();
/// Told once the game has started when its saved game could not be read and a new one began; empty otherwise.
const std::string& StartNotice();

}  // namespace engine::preferences
