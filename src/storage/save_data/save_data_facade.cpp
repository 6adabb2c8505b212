/*
 * Owns the save-data groups and routes each typed call to the group it is given, or to the global
 * one when that is null. The groups live in a single Groups object made on first use, which also
 * holds a one-entry lookup cache, while the default back-end and the two events stand beside it.
 * Save raises its event before the groups are saved and Load raises its own after they are loaded,
 * so handlers can write in the first and read in the second. Deleted groups are set aside instead
 * of freed.
 */
#include "storage/save_data/save_data_facade.h"

#include <map>
#include <vector>

#include "engine/core/log.h"
#include "services/app/app_open_close_events.h"
#include "storage/save_data/save_data_backend_player_prefs.h"
#include "storage/save_data/save_data_group.h"

namespace VeltoEngine::SaveData {
namespace {

/// Every group there is or has been.
struct Groups {
    // Held apart from the map, so a lookup by the name "global" does not find it.
    SaveDataGroup _globalData{"global", false};
    // std::less<> lets `find` take a string_view without building a string. The unique_ptr keeps a
    // group's address fixed while its owner moves to _deletedGroups.
    std::map<std::string, std::unique_ptr<SaveDataGroup>, std::less<>> _extGroups;
    /// Kept because callers may still point at them.
    std::vector<std::unique_ptr<SaveDataGroup>> _deletedGroups;
    // The name of the last group found. It means something only while _cachedGroup is set.
    std::string _cachedGroupID;
    SaveDataGroup* _cachedGroup = nullptr;

    SaveDataGroup* FindExternalGroup(std::string_view groupID) {
        if (_cachedGroup && groupID == _cachedGroupID) return _cachedGroup;
        const auto found = _extGroups.find(groupID);
        // A miss is not cached, so a group created afterwards under this name is found by the next
        // lookup. The entry for an earlier hit stays in place.
        if (found == _extGroups.end()) return nullptr;
        _cachedGroupID = groupID;
        _cachedGroup = found->second.get();
        return _cachedGroup;
    }

    // Runs one operation on the global group first, then on the named groups in name order, and
    // leaves out deleted ones. The operation must not delete a named group, because that would
    // take the current entry out of the map during the loop.
    void ForEach(void (SaveDataGroup::*operation)()) {
        (_globalData.*operation)();
        for (const auto& [name, group] : _extGroups) (*group.*operation)();
    }
};

std::shared_ptr<ISaveDataBackend> s_defaultBackend = std::make_shared<SaveDataBackend_PlayerPrefs>();
engine::Event<> _OnSave;
engine::Event<> _OnLoaded;

/// Made on first use, because the global group reads its key list from the store.
Groups& AllGroups() {
    static Groups groups;
    return groups;
}

ISaveDataGroup& OrGlobal(ISaveDataGroup* group) {
    return group ? *group : AllGroups()._globalData;
}

}  // namespace

void SaveDataFacade::InitOnLoad() {
    AllGroups();
    // When the app open has been handled before this hook runs, the values are loaded at once
    // instead of at the next open. Subscribing comes after, for the opens that follow.
    if (AppOpenCloseEvents::_pHasHandledAppOpen()) Load();
    AppOpenCloseEvents::_pOnAppOpen().Subscribe(&Load);
    AppOpenCloseEvents::_pOnAppClose().Subscribe(&Save);
}

bool SaveDataFacade::HasKey(std::string_view key, ISaveDataGroup* group) {
    // Any implementation of the interface is used as given, here and in the calls below. Save and
    // Load, however, reach only the groups that the facade itself holds.
    return OrGlobal(group).HasKey(key);
}

bool SaveDataFacade::GetBool(std::string_view key, bool defaultValue, ISaveDataGroup* group) {
    return OrGlobal(group).GetBool(key, defaultValue);
}

int SaveDataFacade::GetInt(std::string_view key, int defaultValue, ISaveDataGroup* group) {
    return OrGlobal(group).GetInt(key, defaultValue);
}

int64_t SaveDataFacade::GetLong(std::string_view key, int64_t defaultValue, ISaveDataGroup* group) {
    return OrGlobal(group).GetLong(key, defaultValue);
}

uint64_t SaveDataFacade::GetULong(std::string_view key, uint64_t defaultValue, ISaveDataGroup* group) {
    return OrGlobal(group).GetULong(key, defaultValue);
}

float SaveDataFacade::GetFloat(std::string_view key, float defaultValue, ISaveDataGroup* group) {
    return OrGlobal(group).GetFloat(key, defaultValue);
}

double SaveDataFacade::GetDouble(std::string_view key, double defaultValue, ISaveDataGroup* group) {
    return OrGlobal(group).GetDouble(key, defaultValue);
}

std::string SaveDataFacade::GetString(std::string_view key, const std::string& defaultValue, ISaveDataGroup* group) {
    return OrGlobal(group).GetString(key, defaultValue);
}

engine::DateTime SaveDataFacade::GetDateTime(std::string_view key, engine::DateTime defaultValue,
                                             ISaveDataGroup* group) {
    return OrGlobal(group).GetDateTime(key, defaultValue);
}

void SaveDataFacade::SetBool(std::string_view key, bool value, ISaveDataGroup* group) {
    OrGlobal(group).SetBool(key, value);
}

void SaveDataFacade::SetInt(std::string_view key, int value, ISaveDataGroup* group) {
    OrGlobal(group).SetInt(key, value);
}

void SaveDataFacade::SetLong(std::string_view key, int64_t value, ISaveDataGroup* group) {
    OrGlobal(group).SetLong(key, value);
}

void SaveDataFacade::SetULong(std::string_view key, uint64_t value, ISaveDataGroup* group) {
    OrGlobal(group).SetULong(key, value);
}

void SaveDataFacade::SetFloat(std::string_view key, float value, ISaveDataGroup* group) {
    OrGlobal(group).SetFloat(key, value);
}

void SaveDataFacade::SetDouble(std::string_view key, double value, ISaveDataGroup* group) {
    OrGlobal(group).SetDouble(key, value);
}

void SaveDataFacade::SetString(std::string_view key, const std::string& value, ISaveDataGroup* group) {
    OrGlobal(group).SetString(key, value);
}

void SaveDataFacade::SetDateTime(std::string_view key, engine::DateTime value, ISaveDataGroup* group) {
    OrGlobal(group).SetDateTime(key, value);
}

void SaveDataFacade::DeleteAll(ISaveDataGroup* group) {
    // Without an argument this empties the global group alone, and the named groups keep their
    // values.
    OrGlobal(group).DeleteAll();
}

void SaveDataFacade::DeleteKey(std::string_view key, ISaveDataGroup* group) {
    OrGlobal(group).DeleteKey(key);
}

void SaveDataFacade::Save() {
    // Raised first, so that what the handlers write is part of this same save. Raised after the
    // loop, their values would have to wait for the next one.
    _OnSave.Raise();
    AllGroups().ForEach(&SaveDataGroup::Save);
}

void SaveDataFacade::Load() {
    AllGroups().ForEach(&SaveDataGroup::Load);
    // Raised last, so that a handler can read from any group and not meet one that is still to be
    // loaded.
    _OnLoaded.Raise();
}

engine::Event<>& SaveDataFacade::_pOnSave() {
    return _OnSave;
}

engine::Event<>& SaveDataFacade::_pOnLoaded() {
    return _OnLoaded;
}

ISaveDataGroup* SaveDataFacade::FindSaveDataGroup(std::string_view groupID) {
    return AllGroups().FindExternalGroup(groupID);
}

ISaveDataGroup* SaveDataFacade::CreateSaveDataGroup(std::string_view groupID,
                                                    std::shared_ptr<ISaveDataBackend> nonDefaultBackend) {
    // The existing group comes back as it is, and the back-end passed in is ignored.
    if (ISaveDataGroup* existing = FindSaveDataGroup(groupID)) {
        engine::LogError("{}CreateSaveDataGroup: Group already exists:{}", LOG_TAG, groupID);
        return existing;
    }
    auto group = std::make_unique<SaveDataGroup>(std::string(groupID), true);
    // Null is a valid argument and leaves the group on the default back-end.
    group->SetNonDefaultBackend(std::move(nonDefaultBackend));
    // The lookup above found no such name, so emplace does insert. The caller gets a pointer
    // without ownership, which stays valid even after the group is deleted.
    return AllGroups()._extGroups.emplace(groupID, std::move(group)).first->second.get();
}

ISaveDataGroup* SaveDataFacade::FindOrCreateSaveDataGroup(std::string_view groupID,
                                                          std::shared_ptr<ISaveDataBackend> nonDefaultBackend) {
    SaveDataGroup* group = AllGroups().FindExternalGroup(groupID);
    if (!group) return CreateSaveDataGroup(groupID, std::move(nonDefaultBackend));
    // A null back-end means that the caller accepts whichever one the group has. A mismatch is
    // only logged, and the group keeps its own back-end. The comparison is by pointer, so two
    // objects of the same class do not match.
    if (nonDefaultBackend && nonDefaultBackend != group->_pNonDefaultBackend()) {
        engine::LogError("{}FindOrCreateSaveDataGroup: Found group with wrong back-end", LOG_TAG);
    }
    return group;
}

void SaveDataFacade::DeleteSaveDataGroup(std::string_view groupID) {
    Groups& groups = AllGroups();
    SaveDataGroup* group = groups.FindExternalGroup(groupID);
    if (!group) return;
    // The keys go before the group is marked, because using a group that is marked as deleted logs
    // an error.
    group->DeleteAll();
    group->_pIsDeleted(true);
    // `extract` takes the entry out without destroying the group, so its ownership can move to the
    // retired list while its address stays the same.
    groups._deletedGroups.push_back(std::move(groups._extGroups.extract(group->_pGroupId()).mapped()));
    // Without this, the next lookup of the name would return the deleted group from the cache.
    // FindExternalGroup has just made it the cached one, so there is no need to test which group
    // the cache holds.
    groups._cachedGroup = nullptr;
}

// Returns a reference to the variable itself, which shows the new back-end after
// SetDefaultBackend. Copy the shared_ptr to hold on to the old one.
const std::shared_ptr<ISaveDataBackend>& SaveDataFacade::_pDefaultBackend() {
    return s_defaultBackend;
}

void SaveDataFacade::SetDefaultBackend(std::shared_ptr<ISaveDataBackend> backend) {
    AllGroups();  // The global key list comes from the first back-end, whichever call is the facade's first.
    s_defaultBackend = std::move(backend);
}

void SaveDataFacade::SetBackend(std::shared_ptr<ISaveDataBackend> backend) {
    AllGroups()._globalData.SetNonDefaultBackend(std::move(backend));
}

}  // namespace VeltoEngine::SaveData
