/*
 * Carries out the back-end calls on the engine's preference store by two routes. Ints, floats,
 * strings, key tests, deletes and saves go straight to engine::preferences, while bools, 64-bit
 * integers and doubles go through PlayerPrefsUtils, which encodes them. Keys pass through
 * unchanged and nothing is kept here, so two instances given the same key work on the same entry.
 */
#include "storage/save_data/save_data_backend_player_prefs.h"

#include "engine/system/preferences.h"
#include "storage/save_data/player_prefs_utils.h"

namespace VeltoEngine::SaveData {

bool SaveDataBackend_PlayerPrefs::HasKey(std::string_view key) {
    return engine::preferences::HasKey(key);
}

// The entry is an integer, so a value written by SetBool can also be read by GetInt, as 1 or 0.
bool SaveDataBackend_PlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    return PlayerPrefsUtils::GetBool(key, defaultValue);
}

int SaveDataBackend_PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return engine::preferences::GetInt(key, defaultValue);
}

// Kept as decimal text, so that 5000000000, which is too big for a 32-bit int, survives. Text that
// does not parse gives the default.
int64_t SaveDataBackend_PlayerPrefs::GetLong(std::string_view key, int64_t defaultValue) {
    return PlayerPrefsUtils::GetLong(key, defaultValue);
}

uint64_t SaveDataBackend_PlayerPrefs::GetULong(std::string_view key, uint64_t defaultValue) {
    return PlayerPrefsUtils::GetULong(key, defaultValue);
}

float SaveDataBackend_PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return engine::preferences::GetFloat(key, defaultValue);
}

// Goes through text instead of GetFloat, because a float holds only about 7 significant digits.
double SaveDataBackend_PlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    return PlayerPrefsUtils::GetDouble(key, defaultValue);
}

std::string SaveDataBackend_PlayerPrefs::GetString(std::string_view key, const std::string& defaultValue) {
    return engine::preferences::GetString(key, defaultValue);
}

void SaveDataBackend_PlayerPrefs::SetBool(std::string_view key, bool value) {
    PlayerPrefsUtils::SetBool(key, value);
}

void SaveDataBackend_PlayerPrefs::SetInt(std::string_view key, int value) {
    engine::preferences::SetInt(key, value);
}

void SaveDataBackend_PlayerPrefs::SetLong(std::string_view key, int64_t value) {
    PlayerPrefsUtils::SetLong(key, value);
}

void SaveDataBackend_PlayerPrefs::SetULong(std::string_view key, uint64_t value) {
    PlayerPrefsUtils::SetULong(key, value);
}

void SaveDataBackend_PlayerPrefs::SetFloat(std::string_view key, float value) {
    engine::preferences::SetFloat(key, value);
}

// The text is rounded to 15 significant digits, so an exact comparison between the original and
// the value read back can fail.
void SaveDataBackend_PlayerPrefs::SetDouble(std::string_view key, double value) {
    PlayerPrefsUtils::SetDouble(key, value);
}

void SaveDataBackend_PlayerPrefs::SetString(std::string_view key, const std::string& value) {
    engine::preferences::SetString(key, value);
}

void SaveDataBackend_PlayerPrefs::DeleteKey(std::string_view key) {
    engine::preferences::DeleteKey(key);
}

// Flush names no key, so a save is not limited to the values of one group.
void SaveDataBackend_PlayerPrefs::Save() {
    engine::preferences::Flush();
}

}  // namespace VeltoEngine::SaveData
