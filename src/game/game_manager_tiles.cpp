/*
 * Searches, prices and switches the tiles of the raft, which are held in the shared list _tiles.
 * The grid methods work with whole-number positions one TILE_SIZE apart, while the distance
 * searches use the tiles' place in the scene. The random, nearest and average choices count
 * unlocked tiles only, through IsUnlocked, which also turns away empty entries. SumOwed adds up
 * what tiles still cost, and the two resource pickers choose from its result.
 */
#include <algorithm>

#include "characters/character_base.h"
#include "characters/helper/helper_assigner.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/game_manager.h"
#include "game/voyage/raft_wheel.h"
#include "raft/economy/resource_manager.h"
#include "raft/stations/jet_engine.h"
#include "raft/stations/sos_beacon.h"
#include "raft/tiles/tile.h"
#include "raft/tiles/tile_level_locked.h"
#include "raft/tiles/tile_locked.h"
#include "ui/popups/home/armory_reveal.h"
#include "ui/popups/home/shop_reveal.h"
#include "utilities/collection_extensions.h"

using engine::Ref;
using engine::Vec3;
using GlobalDefines::EResourceType;
using GlobalDefines::TILE_SIZE;

namespace {

/// Chests keep this far from the tile where the beacon will stand.
constexpr float BEACON_CLEARANCE = 1.5f * TILE_SIZE;

Vec3 PositionOf(const Ref<Tile>& tile) {
    return tile->GetTransform().Position();
}

bool IsUnlocked(const Ref<Tile>& tile) {
    return tile && tile->_pIsUnlocked();
}

template <class... Stations>
bool HoldsAny(const Ref<Tile>& tile) {
    return (... || static_cast<bool>(tile->GetComponentInChildren<Stations>()));
}

/// What the chosen tiles still cost, by resource, in order of first appearance.
template <class Predicate>
ResourceRequirements SumOwed(bool includeMetal, Predicate isChosen) {
    ResourceRequirements sums;
    for (const Ref<Tile>& tile : GameManager::_pTiles()) {
        if (!isChosen(*tile)) continue;
        for (const ResourceRequirement& owed : *tile->_pRuntimeResourceRequirements()) {
            if (owed._resourceType == EResourceType::METAL && !includeMetal) continue;
            const auto sum = std::ranges::find(sums, owed._resourceType, &ResourceRequirement::_resourceType);
            if (sum == sums.end()) {
                // Copied, so later additions to the sum leave the tile's own requirement
                // unchanged.
                sums.push_back(owed);
            } else {
                sum->_amount += owed._amount;
            }
        }
    }
    return sums;
}

}  // namespace

GameManager::Refs<Tile> GameManager::GetTileNeighbours(Ref<Tile> tile) {
    if (_tiles.empty()) return {};
    const glm::ivec2 steps[] = {{0, TILE_SIZE}, {TILE_SIZE, 0}, {0, -TILE_SIZE}, {-TILE_SIZE, 0}};
    // One slot per direction, in the order +z, +x, -z, -x, and null where no tile stands. An empty
    // raft gives a list without slots, so check for that before indexing.
    Refs<Tile> neighbours(std::size(steps));
    for (const Ref<Tile>& other : _tiles) {
        const glm::ivec2 offset(other->_pXPos() - tile->_pXPos(), other->_pZPos() - tile->_pZPos());
        const auto step = std::ranges::find(steps, offset);
        if (step != std::end(steps)) neighbours[step - steps] = other;
    }
    return neighbours;
}

bool GameManager::IsAdjacentTile(Ref<Tile> fromTile, Ref<Tile> toTile) {
    if (!fromTile || !toTile) {
        engine::LogError("{} IsAdjacentTile null fromTile:[{}] toTile:[{}]", DEBUG_LOG_PREFIX,
                         fromTile ? fromTile->ToString() : "", toTile ? toTile->ToString() : "");
        return false;
    }
    return (fromTile->_pXPos() == toTile->_pXPos()) != (fromTile->_pZPos() == toTile->_pZPos());
}

bool GameManager::GetTilePosRange(int& xPosMinOut, int& zPosMinOut, int& xPosMaxOut, int& zPosMaxOut) {
    // Starts from a real tile, since starting from 0 would stretch the range of a raft that lies
    // wholly on one side of 0.
    xPosMinOut = xPosMaxOut = _tiles.empty() ? 0 : _tiles.front()->_pXPos();
    zPosMinOut = zPosMaxOut = _tiles.empty() ? 0 : _tiles.front()->_pZPos();
    for (const Ref<Tile>& tile : _tiles) {
        xPosMinOut = std::min(xPosMinOut, tile->_pXPos());
        xPosMaxOut = std::max(xPosMaxOut, tile->_pXPos());
        zPosMinOut = std::min(zPosMinOut, tile->_pZPos());
        zPosMaxOut = std::max(zPosMaxOut, tile->_pZPos());
    }
    return !_tiles.empty();
}

bool GameManager::GetTileRowColumn(Ref<Tile> tile, int& rowIdxOut, int& columnIdxOut) {
    rowIdxOut = columnIdxOut = 0;
    int xMin = 0, zMin = 0, xMax = 0, zMax = 0;
    if (!tile || !GetTilePosRange(xMin, zMin, xMax, zMax)) return false;
    columnIdxOut = (tile->_pXPos() - xMin) / TILE_SIZE;
    // Rows count down from the highest z and columns up from the lowest x. A tile two TILE_SIZE
    // below the top edge is in row 2, even if the row between has no tiles.
    rowIdxOut = (zMax - tile->_pZPos()) / TILE_SIZE;
    return true;
}

Ref<Tile> GameManager::GetTileById(std::string_view id) {
    const auto found = std::ranges::find(_tiles, id, &Tile::_pId);
    return found == _tiles.end() ? nullptr : *found;
}

bool GameManager::GetTileHasSpawnedByID(std::string_view id) {
    return std::ranges::any_of(_tiles, [id](const Ref<Tile>& tile) {
        return IsUnlocked(tile) && tile->_pId() == id && tile->_pBluePrintSpawnType() != SpawnType::None;
    });
}

Ref<Tile> GameManager::GetNearestUnlockedTile(Vec3 from) {
    Ref<Tile> nearest;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const Ref<Tile>& tile : _tiles) {
        if (!IsUnlocked(tile)) continue;
        // Squared lengths order the tiles the same way without a square root. On a tie the earlier
        // tile stays, and with none unlocked the result is null.
        const float distance = engine::LengthSquared(PositionOf(tile) - from);
        if (distance >= nearestDistance) continue;
        nearest = tile;
        nearestDistance = distance;
    }
    return nearest;
}

Vec3 GameManager::GetTilesAverageCenter() {
    Vec3 sum(0);
    for (const Ref<Tile>& tile : _tiles) {
        if (IsUnlocked(tile)) sum += PositionOf(tile);
    }
    // Height is dropped. With no tile unlocked the divisor is 1 and the result is the origin.
    return Vec3(sum.x, 0, sum.z) / static_cast<float>(std::max(1, NumTilesUnlocked()));
}

Ref<Tile> GameManager::GetRandomUnlockedTile(bool excludeRaftWheelTiles, bool excludeSosBeacon) {
    return CollectionExtensions::GetRandom(_tiles, [&](const Ref<Tile>& tile) {
        return IsUnlocked(tile) && !(excludeRaftWheelTiles && HoldsAny<RaftWheel>(tile)) &&
               !(excludeSosBeacon && HoldsAny<SosBeacon>(tile));
    });
}

Ref<Tile> GameManager::GetRandomBlankTile() {
    // Once a beacon exists, no tile needs to be kept free. Until then the tile "RAFT_SOS" and its
    // surroundings are left out: diagonal neighbours lie about 1.41 tiles away, within the 1.5,
    // while a tile two places off may be chosen.
    const Ref<Tile> keptFree = engine::FindInScene<SosBeacon>() ? nullptr : GetTileById("RAFT_SOS");
    return CollectionExtensions::GetRandom(_tiles, [&](const Ref<Tile>& tile) {
        return IsUnlocked(tile) && !HoldsAny<HelperAssigner, SosBeacon, JetEngine, ArmoryReveal, ShopReveal>(tile) &&
               !(keptFree && glm::distance(PositionOf(tile), PositionOf(keptFree)) < BEACON_CLEARANCE);
    });
}

int GameManager::NumTilesUnlocked() {
    return static_cast<int>(std::ranges::count_if(_tiles, IsUnlocked));
}

void GameManager::EnableAllTilesForPurchasing() {
    for (const Ref<Tile>& tile : _tiles) tile->EnablePurchasing(true);
}

void GameManager::EnableTilesForPurchasing(const std::vector<std::string>& ids) {
    for (const Ref<Tile>& tile : _tiles) {
        // The list is the whole selection, not an addition: tiles it does not name are closed, so
        // an empty list closes them all.
        if (std::ranges::count(ids, tile->_pId()) > 0) {
            tile->EnablePurchasing(true);
        } else {
            tile->DisablePurchasing(true);
        }
    }
}

void GameManager::UpdateTileRef(Ref<Tile> tileSrc, Ref<Tile> tileDest, SpawnType spawnType, TileType tileType) {
    const auto entry = std::ranges::find(_tiles, tileSrc);
    if (entry == _tiles.end()) return;
    // The new tile takes over from the old one first, then gets its place in the list. If tileSrc
    // is not listed, the new tile is not set up at all.
    tileDest->SetupInherrited(*tileSrc, spawnType, tileType);
    *entry = tileDest;
}

void GameManager::UpdateAllTileLockedVisuals() {
    engine::LogMessage("UpdateAllTileLockedVisuals: START");
    for (const Ref<Tile>& tile : _tiles) tile->UpdateLockedVisual(true);
}

void GameManager::ToggleAllTileLockedVisuals(bool isShown) {
    if (!_isInitialised || _tiles.empty()) return;
    if (isShown) {
        UpdateAllTileLockedVisuals();
    } else {
        for (const Ref<Tile>& tile : _tiles) tile->HideLockedVisual();
    }
}

// Inactive objects are searched too, so prices and locks that are switched off at the moment get
// the setting as well.
void GameManager::ShowTileCards(bool isShown) {
    // The level locks' badges lie on the home raft's tiles, but not all belong to one.
    for (const Ref<TileLocked>& price : engine::FindAllInScene<TileLocked>(engine::Inactive::INCLUDE)) {
        price->ShowCard(isShown);
    }
    for (const Ref<TileLevelLocked>& lock : engine::FindAllInScene<TileLevelLocked>(engine::Inactive::INCLUDE)) {
        lock->ShowCard(isShown);
    }
}

void GameManager::ShakeTiles() {
    for (const Ref<Tile>& tile : _tiles) {
        if (IsUnlocked(tile))
            tile->Shake(0.5f, glm::distance(PositionOf(tile), _player->GetTransform().Position()) / 2);
    }
}

EResourceType GameManager::MostNeededResource(bool includeMetal) {
    // Takes the first shortage in order of appearance, not the largest. With 8 wood owed and 8 in
    // stock, then 2 rope owed and none in stock, the answer is rope. Only tiles that pass
    // GetLockedVisible are counted.
    for (const ResourceRequirement& need : SumOwed(includeMetal, std::mem_fn(&Tile::GetLockedVisible))) {
        const int stock = ResourceManager::Count(need._resourceType);
        // A count below zero is read as 0, so a resource owed at 0 is not taken for a shortage.
        if (need._amount > std::max(stock, 0)) return need._resourceType;
    }
    return RandomRequiredResource(includeMetal);
}

EResourceType GameManager::RandomRequiredResource(bool includeMetal) {
    const ResourceRequirements required = SumOwed(includeMetal, [](const Tile&) { return true; });
    // The draw is among one entry per resource, so the amount owed gives no extra weight. With
    // nothing owed, the answer is wood.
    return required.empty() ? EResourceType::WOOD : CollectionExtensions::GetRandom(required)._resourceType;
}
