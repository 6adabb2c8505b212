#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "raft/tiles/tile_types.h"

class Tile;

/// The game's own record: the state of every tile and a few single values, stored as one JSON text. It writes itself
/// at every save of the facade. There is one, GameManager::_pSaveData.
class SaveData : public engine::Object {
public:
    using Tiles = std::vector<engine::Ref<Tile>>;

    static constexpr const char* DEBUG_LOG_PREFIX = "[SaveData] ";
    static constexpr const char* SAVE_KEY = "tevrim_sd";

    struct TileSaveData {
        std::string _saveKey;
        bool _isUnlocked = false;
        /// The tile's own list, so payments made after the snapshot are stored too.
        SharedRequirements _resources;
        SpawnType _blueprintType = SpawnType::None;
        TileType _tileType = TileType::Blank;
        bool _spawnedFromBluePrint = false;
        BOOST_DESCRIBE_CLASS(TileSaveData, (),
                             (_saveKey, _isUnlocked, _resources, _blueprintType, _tileType, _spawnedFromBluePrint), (),
                             ())
    };

    struct Data {
        std::vector<TileSaveData> _levelTileSaveData;
        std::vector<TileSaveData> _safeAreaTileSaveData;
        bool _isFtueComplete = false;
        int _armoryBatLevel = 0;
        bool _showFPS = false;
        int _rateMyAppLevel = 0;
        BOOST_DESCRIBE_CLASS(Data, (),
                             (_levelTileSaveData, _safeAreaTileSaveData, _isFtueComplete, _armoryBatLevel, _showFPS,
                              _rateMyAppLevel),
                             (), ())
    };

    SaveData();

    /// A stored text that is no valid record gives an empty one, and is reported to the store, which logs it and keeps
    /// the files that hold it aside before a save writes over them.
    void Load();
    /// Writes the record, without a flush.
    void Save();

    // These two take a snapshot and write the record.
    void SetLevelTileData(const Tiles& tiles);
    void SetSafeAreaTileData(const Tiles& tiles);
    // These two flush.
    void ClearLevelTileData();
    void ClearSafeAreaTileData();

    // Without an entry these give false and zero the rest. With one, `resources` is never null.
    bool TryGetLevelTileData(std::string_view saveKey, bool& isUnlocked, SharedRequirements& resources,
                             SpawnType& spawnType, TileType& tileType, bool& spawnedFromBluePrint) const;
    bool TryGetSafeAreaTileData(std::string_view saveKey, bool& isUnlocked, SharedRequirements& resources) const;

    Data _data;

private:
    static bool TryGetTileData(std::string_view saveKey, const std::vector<TileSaveData>& tileDataList,
                               TileSaveData& data);
    static void SetTileData(const Tiles& tiles, std::vector<TileSaveData>& tileDataList);
};
