/*
 * Keeps the game's record in memory and moves it as JSON to and from the save facade. The
 * constructor loads it and then subscribes Save, so later saves of the facade write it without a
 * caller's help. Load discards tile entries with unknown values before a lookup can return them.
 * Snapshots share each tile's resource list instead of copying it, and lookups hand out that same
 * list.
 */
#include "game/save_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/reflection/record_json.h"
#include "engine/reflection/type_of.h"
#include "engine/system/preferences.h"
#include "raft/tiles/tile.h"
#include "storage/save_data/save_data_facade.h"

using VeltoEngine::SaveData::SaveDataFacade;

namespace {

template <class Enum>
bool IsBetween(Enum value, Enum first, Enum last) {
    // Both ends count, and the order of the enumerators decides. A tile type added after Tree
    // would be dropped at load until the bound in IsSound moves.
    return value >= first && value <= last;
}

// One unknown resource rejects the whole entry. A null list passes, and DropUnsoundEntries
// replaces it.
bool IsSound(const SaveData::TileSaveData& entry) {
    const auto isResource = [](const ResourceRequirement& each) {
        return std::ranges::count(GlobalDefines::RESOURCE_TYPES, each._resourceType) > 0;
    };
    return IsBetween(entry._blueprintType, SpawnType::None, SpawnType::All) &&
           IsBetween(entry._tileType, TileType::Blank, TileType::Tree) &&
           (!entry._resources || std::ranges::all_of(*entry._resources, isResource));
}

/// A tile whose entry is dropped starts from its defaults.
void DropUnsoundEntries(std::vector<SaveData::TileSaveData>& entries) {
    if (std::erase_if(entries, std::not_fn(IsSound)) > 0) {
        engine::LogError("{}Dropped saved tiles that hold unknown values", SaveData::DEBUG_LOG_PREFIX);
    }
    for (SaveData::TileSaveData& entry : entries) {
        // Each entry gets a list of its own, so payments on one tile don't show up on another.
        if (!entry._resources) entry._resources = std::make_shared<ResourceRequirements>();
    }
}

}  // namespace

SaveData::SaveData() {
    // Loading comes before subscribing, so a save can't write the still empty record over the
    // stored one.
    Load();
    SaveDataFacade::_pOnSave().Subscribe(this, &SaveData::Save);
}

void SaveData::Load() {
    _data = {};
    const std::string text = SaveDataFacade::HasKey(SAVE_KEY) ? SaveDataFacade::GetString(SAVE_KEY, "") : "";
    if (text.empty()) return;
    if (!engine::FromJson(text, engine::ViewOf(_data))) {
        // A failed parse may have filled part of the record, so it is emptied again; the report
        // then gets the JSON of an empty record.
        _data = {};
        engine::preferences::ReportUnreadable(SAVE_KEY, "the game's record", engine::ToJson(engine::ViewOf(_data)));
    }
    DropUnsoundEntries(_data._levelTileSaveData);
    DropUnsoundEntries(_data._safeAreaTileSaveData);
}

void SaveData::Save() {
    SaveDataFacade::SetString(SAVE_KEY, engine::ToJson(engine::ViewOf(_data)));
}

void SaveData::SetLevelTileData(const Tiles& tiles) {
    SetTileData(tiles, _data._levelTileSaveData);
    Save();
}

void SaveData::SetSafeAreaTileData(const Tiles& tiles) {
    SetTileData(tiles, _data._safeAreaTileSaveData);
    Save();
}

void SaveData::ClearLevelTileData() {
    _data._levelTileSaveData.clear();
    // No direct call to Save() is needed, as the subscription made in the constructor writes the
    // record when the facade saves.
    SaveDataFacade::Save();
}

void SaveData::ClearSafeAreaTileData() {
    _data._safeAreaTileSaveData.clear();
    SaveDataFacade::Save();
}

bool SaveData::TryGetLevelTileData(std::string_view saveKey, bool& isUnlocked, SharedRequirements& resources,
                                   SpawnType& spawnType, TileType& tileType, bool& spawnedFromBluePrint) const {
    TileSaveData entry;
    const bool isFound = TryGetTileData(saveKey, _data._levelTileSaveData, entry);
    isUnlocked = entry._isUnlocked;
    resources = entry._resources;
    spawnType = entry._blueprintType;
    tileType = entry._tileType;
    // Either sign is enough: a saved flag of false with a blueprint type other than None still
    // gives true.
    spawnedFromBluePrint = entry._spawnedFromBluePrint || entry._blueprintType != SpawnType::None;
    return isFound;
}

bool SaveData::TryGetSafeAreaTileData(std::string_view saveKey, bool& isUnlocked, SharedRequirements& resources) const {
    TileSaveData entry;
    const bool isFound = TryGetTileData(saveKey, _data._safeAreaTileSaveData, entry);
    isUnlocked = entry._isUnlocked;
    resources = entry._resources;
    return isFound;
}

bool SaveData::TryGetTileData(std::string_view saveKey, const std::vector<TileSaveData>& tileDataList,
                              TileSaveData& data) {
    // Searches from the front, so the first entry wins if two share a key.
    const auto found = std::ranges::find(tileDataList, saveKey, &TileSaveData::_saveKey);
    if (found == tileDataList.end()) return false;
    data = *found;
    return true;
}

void SaveData::SetTileData(const Tiles& tiles, std::vector<TileSaveData>& tileDataList) {
    engine::LogMessage("{} SAVEDUMP: SetTileData START ", DEBUG_LOG_PREFIX);
    // The list is rebuilt from nothing, so a tile that isn't in `tiles` loses its entry.
    tileDataList.clear();
    for (const engine::Ref<Tile>& tile : tiles) {
        if (!tile) continue;
        tileDataList.push_back({
            ._saveKey = tile->_pSaveKey(),
            ._isUnlocked = tile->_pIsUnlocked(),
            ._resources = tile->_pRuntimeResourceRequirements(),
            ._blueprintType = tile->_pSpawnType(),
            ._tileType = tile->_pTileType(),
            ._spawnedFromBluePrint = tile->_pDidSpawnFromBlueprint(),
        });
    }
}
