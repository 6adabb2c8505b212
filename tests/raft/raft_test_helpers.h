#pragma once

#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "raft/economy/resource_manager.h"
#include "raft/tiles/tile_spawner.h"
#include "support/game_fixture.h"

namespace test {

inline Tile& TileWithId(std::string_view id) {
    return *GameManager::GetTileById(id);
}

/// Chooses a blueprint on a slot, as its popup does, and gives the locked tile that takes the slot's place.
inline Tile& PlaceBlueprint(std::string_view slotId, SpawnType kind, TileType type) {
    Tile& slot = TileWithId(slotId);
    slot._pTileSpawner()->SpawnTile(kind, type, slot, false);
    return TileWithId(slotId);
}

inline Tile& BuildBlueprint(std::string_view slotId, SpawnType kind, TileType type) {
    Tile& tile = PlaceBlueprint(slotId, kind, type);
    tile.Unlock(true);
    return tile;
}

inline std::vector<int> Owed(const Tile& tile) {
    std::vector<int> amounts;
    for (const ResourceRequirement& cost : *tile._pRuntimeResourceRequirements()) amounts.push_back(cost._amount);
    return amounts;
}

inline int Wood() {
    return ResourceManager::Count(GlobalDefines::EResourceType::WOOD);
}

/// Sets the raft rolling with no haven to stop it and no zombie to board it.
inline void SailUndisturbed() {
    GameManager::_pBlockHavenSpawning(true);
    GameManager::RemoveSafeHaven();
    Raft::_pIsZombieBoardingBlocked(true);
    GameManager::_pRaft()->Move();
}

}  // namespace test
