#pragma once

#include "storage/save_data/cached_value.h"
#include "storage/save_data/save_data_facade.h"

namespace VeltoEngine::SaveData {

/// A cached value under one key of a save-data group.
///
///     SaveDataValue<int> _runs{"runs", SaveDataFacade::GetInt, SaveDataFacade::SetInt, 0, "Stats", false};
template <class T>
class SaveDataValue final : public CachedValue<T> {
public:
    using DGetValue = std::function<T(std::string_view key, const T& defaultValue, ISaveDataGroup* group)>;
    using DSetValue = std::function<void(std::string_view key, const T& value, ISaveDataGroup* group)>;
    using typename CachedValue<T>::Default;

    static constexpr const char* LOG_TAG = "[SaveDataValue] ";

    /// Reads nothing yet. A null group is the global one. With `saveOnSet`, every write and delete runs a full save.
    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue, Default defaultValue, ISaveDataGroup* group,
                  bool saveOnSet)
        : CachedValue<T>(std::move(key), std::move(defaultValue), saveOnSet),
          _group(group),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)) {}

    /// Finds or creates the group, which needs a running engine: not for a variable at namespace scope.
    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue, Default defaultValue,
                  std::string_view groupID, bool saveOnSet)
        : SaveDataValue(std::move(key), std::move(getValue), std::move(setValue), std::move(defaultValue),
                        SaveDataFacade::FindOrCreateSaveDataGroup(groupID), saveOnSet) {}

private:
    using CachedValue<T>::_key;

    T Read(const T& defaultValue) const override {
        return SaveDataFacade::HasKey(_key, _group) ? _getValue(_key, defaultValue, _group) : defaultValue;
    }
    void Write(const T& value) override { _setValue(_key, value, _group); }
    void DeleteKey() override { SaveDataFacade::DeleteKey(_key, _group); }
    void Save() override { SaveDataFacade::Save(); }

    ISaveDataGroup* _group;
    DGetValue _getValue;
    DSetValue _setValue;
};

}  // namespace VeltoEngine::SaveData
