#pragma once

#include <memory>

#include "engine/core/event.h"
#include "storage/save_data/i_save_data_group.h"
#include "storage/save_data/save_data_backend.h"

class VeltoDebugMenu;

namespace VeltoEngine::SaveData {

/// The one way in to saved values. A null `group` means the global group.
/// A write reaches the store at once, and becomes durable with the next Save.
class SaveDataFacade {
public:
    static constexpr const char* LOG_TAG = "[SaveDataFacade] ";

    SaveDataFacade() = delete;

    /// The load-time hook: loads at every app open and saves at every app close.
    static void InitOnLoad();

    static bool HasKey(std::string_view key, ISaveDataGroup* group = nullptr);

    static bool GetBool(std::string_view key, bool defaultValue, ISaveDataGroup* group = nullptr);
    static int GetInt(std::string_view key, int defaultValue, ISaveDataGroup* group = nullptr);
    static int64_t GetLong(std::string_view key, int64_t defaultValue, ISaveDataGroup* group = nullptr);
    static uint64_t GetULong(std::string_view key, uint64_t defaultValue, ISaveDataGroup* group = nullptr);
    static float GetFloat(std::string_view key, float defaultValue, ISaveDataGroup* group = nullptr);
    static double GetDouble(std::string_view key, double defaultValue, ISaveDataGroup* group = nullptr);
    static std::string GetString(std::string_view key, const std::string& defaultValue,
                                 ISaveDataGroup* group = nullptr);
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue,
                                        ISaveDataGroup* group = nullptr);

    static void SetBool(std::string_view key, bool value, ISaveDataGroup* group = nullptr);
    static void SetInt(std::string_view key, int value, ISaveDataGroup* group = nullptr);
    static void SetLong(std::string_view key, int64_t value, ISaveDataGroup* group = nullptr);
    static void SetULong(std::string_view key, uint64_t value, ISaveDataGroup* group = nullptr);
    static void SetFloat(std::string_view key, float value, ISaveDataGroup* group = nullptr);
    static void SetDouble(std::string_view key, double value, ISaveDataGroup* group = nullptr);
    static void SetString(std::string_view key, const std::string& value, ISaveDataGroup* group = nullptr);
    static void SetDateTime(std::string_view key, engine::DateTime value, ISaveDataGroup* group = nullptr);

    /// Spares keys that were written straight to the store and never read through the group.
    static void DeleteAll(ISaveDataGroup* group = nullptr);
    static void DeleteKey(std::string_view key, ISaveDataGroup* group = nullptr);

    /// Raises _pOnSave, then makes every group durable.
    static void Save();
    static void Load();
    /// The moment to write current state into save data. A handler must not start a save itself.
    static engine::Event<>& _pOnSave();
    static engine::Event<>& _pOnLoaded();

    /// A named group, or null. The global group has no name here.
    static ISaveDataGroup* FindSaveDataGroup(std::string_view groupID);
    /// Logs an error, and returns the group, when it exists already.
    static ISaveDataGroup* CreateSaveDataGroup(std::string_view groupID,
                                               std::shared_ptr<ISaveDataBackend> nonDefaultBackend = nullptr);
    static ISaveDataGroup* FindOrCreateSaveDataGroup(std::string_view groupID,
                                                     std::shared_ptr<ISaveDataBackend> nonDefaultBackend = nullptr);
    /// Deletes every key of the group. Pointers to it stay valid, but each use of one logs an error.
    static void DeleteSaveDataGroup(std::string_view groupID);

    /// The back-end of every group that has none of its own. Replacing it does not reload their key lists.
    static const std::shared_ptr<ISaveDataBackend>& _pDefaultBackend();
    static void _pDefaultBackend(std::shared_ptr<ISaveDataBackend> value) { SetDefaultBackend(std::move(value)); }
    static void SetDefaultBackend(std::shared_ptr<ISaveDataBackend> backend);
    /// Gives the global group a back-end of its own.
    static void SetBackend(std::shared_ptr<ISaveDataBackend> backend);

    /// A page that other code keeps here; the facade does nothing with it.
    static const std::shared_ptr<VeltoDebugMenu>& _pDebugMenu() { return _debugMenu; }
    static void _pDebugMenu(std::shared_ptr<VeltoDebugMenu> value) { _debugMenu = std::move(value); }

private:
    static inline std::shared_ptr<VeltoDebugMenu> _debugMenu;
};

}  // namespace VeltoEngine::SaveData
