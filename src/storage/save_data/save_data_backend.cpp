/*
 * Gives any ISaveDataBackend date values by keeping them as text through its string calls, so that
 * a back-end needs no date methods of its own. An absent key reads as the default silently, and an
 * unreadable text does so with a warning.
 */
#include "storage/save_data/save_data_backend.h"

#include "storage/save_data/player_prefs_utils.h"

namespace VeltoEngine::SaveDataBackendExtensions {

engine::DateTime GetDateTime(ISaveDataBackend& backend, std::string_view key, engine::DateTime defaultValue) {
    if (!backend.HasKey(key)) return defaultValue;
    const std::string text = backend.GetString(key, "");
    const std::optional<engine::DateTime> value = engine::DateTime::Parse(text);
    if (!value) PlayerPrefsUtils::LogUnreadable(key, text);
    return value.value_or(defaultValue);
}

void SetDateTime(ISaveDataBackend& backend, std::string_view key, engine::DateTime value) {
    backend.SetString(key, value.ToString());
}

void SetDate(ISaveDataBackend& backend, std::string_view key, engine::DateTime value) {
    backend.SetString(key, value.ToDateString());
}

}  // namespace VeltoEngine::SaveDataBackendExtensions
