/*
 * Passes every call on to the current PreferenceStore, and throws std::logic_error when none is
 * open. The getters share one template that looks the key up and checks its kind. Setters and
 * deletes change only the map in memory, until Flush has it written.
 */
#include "engine/system/preferences.h"

#include "engine/system/preference_store.h"

namespace engine::preferences {
namespace {

template <class T>
constexpr std::string_view KIND_NAME = std::is_same_v<T, int>     ? "an integer"
                                       : std::is_same_v<T, float> ? "a float"
                                                                  : "a text";

template <class T>
T Get(std::string_view key, const T& defaultValue) {
    PreferenceStore& store = PreferenceStore::Current();
    const PreferenceValue* held = store.Find(key);
    // An absent key gives a null `held`, for which get_if gives null too, so the default is
    // returned unreported. Kinds are not converted: an integer 3 read as a float gives the
    // default.
    if (const T* value = std::get_if<T>(held)) return *value;
    // The default goes along to replace a saved value at a later save.
    if (held) store.ReportWrongKind(key, KIND_NAME<T>, defaultValue);
    return defaultValue;
}

}  // namespace

bool HasKey(std::string_view key) {
    return PreferenceStore::Current().Find(key) != nullptr;
}

void DeleteKey(std::string_view key) {
    PreferenceStore::Current().Erase(key);
}

void DeleteAll() {
    PreferenceStore::Current().Clear();
}

int GetInt(std::string_view key, int defaultValue) {
    return Get(key, defaultValue);
}

float GetFloat(std::string_view key, float defaultValue) {
    return Get(key, defaultValue);
}

std::string GetString(std::string_view key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

void SetInt(std::string_view key, int value) {
    PreferenceStore::Current().Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    // The store compares floats by their bits, so 0 set over -0 is a change.
    PreferenceStore::Current().Set(key, value);
}

void SetString(std::string_view key, const std::string& value) {
    PreferenceStore::Current().Set(key, value);
}

void ReportUnreadable(std::string_view key, std::string_view what, const std::string& used) {
    PreferenceStore::Current().ReportUnreadable(key, what, used);
}

void Flush() {
    // The result is dropped; Saves tells of a failure.
    PreferenceStore::Current().Flush();
}

const SaveState& Saves() {
    return PreferenceStore::Current().State();
}

const std::optional<DamagedGame>& DamagedAtStart() {
    return PreferenceStore::Current().Damaged();
}

}  // namespace engine::preferences
