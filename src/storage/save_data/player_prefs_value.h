#pragma once

#include "engine/system/preferences.h"
#include "storage/save_data/cached_value.h"
#include "storage/save_data/player_prefs_utils.h"

namespace VeltoEngine {

/// A cached value under one key of the preference store itself, outside any save-data group.
///
///     PlayerPrefsValue<int> _runs{"RUNS", engine::preferences::GetInt, engine::preferences::SetInt, 0, false};
template <class T>
class PlayerPrefsValue final : public CachedValue<T> {
public:
    using DGetValue = std::function<T(std::string_view key, const T& defaultValue)>;
    using DSetValue = std::function<void(std::string_view key, const T& value)>;

    static constexpr const char* LOG_TAG = "[PlayerPrefsValue] ";

    /// Reads nothing yet. With `saveOnSet`, every write and delete flushes the store.
    PlayerPrefsValue(std::string key, DGetValue getValue, DSetValue setValue,
                     typename CachedValue<T>::Default defaultValue, bool saveOnSet)
        : CachedValue<T>(std::move(key), std::move(defaultValue), saveOnSet),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)) {}

private:
    using CachedValue<T>::_key;

    T Read(const T& defaultValue) const override {
        return engine::preferences::HasKey(_key) ? _getValue(_key, defaultValue) : defaultValue;
    }
    void Write(const T& value) override { _setValue(_key, value); }
    void DeleteKey() override { engine::preferences::DeleteKey(_key); }
    void Save() override { engine::preferences::Flush(); }

    DGetValue _getValue;
    DSetValue _setValue;
};

}  // namespace VeltoEngine
