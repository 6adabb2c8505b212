#pragma once

#include <optional>

#include "game/game_manager.h"
#include "raft/tiles/tile.h"

namespace engine {
class Image;
}

/// Makes its tile a blueprint slot: it picks the blueprints to offer, and swaps the tile for the chosen one.
class TileSpawner : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[TileSpawner] ";

    using SpawnType = ::SpawnType;
    using TileType = ::TileType;
    /// A copy, since picking shuffles the game's lists.
    using Blueprint = std::optional<GameManager::BlueprintParams>;

    /// Picks one blueprint for each kind that the slot accepts, into the fields below.
    void ChooseTileTypes();

    /// A random blueprint of that kind that the player has, or the tutorial's free one before any has been placed.
    static Blueprint BlueprintFromSpawnType(SpawnType kind);
    /// All that BlueprintFromSpawnType might pick, in list order.
    static GameManager::Blueprints AllBlueprintsFromSpawnType(SpawnType kind);
    static bool IsBluePrintAllowed(const BlueprintAttributes& attributes);

    /// Replaces `spawnTile` by that blueprint's tile. `unlocked` means that it is being restored from the save.
    void SpawnTile(SpawnType kind, TileType tileType, Tile& spawnTile, bool unlocked);
    /// The slot is destroyed even when `tileSpawned` is none.
    void CreateNewTileFromOld(Tile& spawnTile, engine::Ref<engine::SceneObject> tileSpawned, bool unlocked,
                              const ResourceRequirements& tileResources, SpawnType kind);

    // What is on offer. Blank means nothing of that kind.
    TileType _movementTileType = TileType::Blank;
    TileType _defenceTileType = TileType::Blank;
    TileType _collectionTileType = TileType::Blank;
    Blueprint _movementTileBlueprint;
    Blueprint _defenceTileBlueprint;
    Blueprint _collectionTileBlueprint;

    /// A tile whose path lists this slot.
    engine::Ref<Tile> _linkedTile;
    bool ShouldSetupPurchasingForStage_OnSpawn = false;

private:
    void OnCreate() override { _tile = GetComponent<Tile>(); }
    void Choose(SpawnType kind, Blueprint& blueprint, TileType& tileType) const;
    void Replace(Tile& slot, Tile& tile, bool isRestoring, const ResourceRequirements& costs, SpawnType kind);

    engine::Ref<engine::Image> _spawnerIconImg;
    engine::Ref<Tile> _tile;

    BOOST_DESCRIBE_CLASS(TileSpawner, (engine::Component), (ShouldSetupPurchasingForStage_OnSpawn), (),
                         (_spawnerIconImg))
};
