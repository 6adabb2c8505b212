/*
 * Spawns reward chests on the raft from a timer and decides what a chest pays. The two update
 * methods share _rewardChestSpawnTimer and _currentChest but differ in the game states they
 * accept, and both hand over to SpawnChest. GetChestReward goes by where the chest was, and
 * OnChestRemoved frees the slot for the next one.
 */
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "raft/economy/chest.h"
#include "raft/tiles/tile.h"

using namespace GlobalDefines;
using engine::Ref;
using engine::Vec3;

namespace {

constexpr const char* WORKBENCH_TILE = "3B_WORKBENCH";
const Vec3 CHEST_LIFT{0, 0.5f, 0};
// About 0.67 of a tile from the workbench on the flat, well inside COIN_CHEST_RANGE, so a chest
// placed here pays coins at home.
const Vec3 BESIDE_WORKBENCH{-0.25f * TILE_SIZE, 0, -0.618f * TILE_SIZE};
const Vec3 OFF_CENTRE[] = {{0, 0, 2}, {2, 0, 0}, {0, 0, -2}, {-2, 0, 0}};
/// At home, a chest this near the workbench holds coins.
constexpr float COIN_CHEST_RANGE = 2 * TILE_SIZE;

}  // namespace

void GameManager::UpdateRewardChest() {
    if (_currentStage <= 0 || _gameState == EGameState::NULL_ || _gameState == EGameState::OPENING_CUTSCENE ||
        _gameState == EGameState::HELICOPTER_RESCUE) {
        return;
    }
    // An ordinary chest pauses the timer without resetting it, while a beacon chest does not hold
    // up the next spawn.
    if (_currentChest && !_currentChest->_pIsBeaconChest()) return;
    _rewardChestSpawnTimer += engine::time::Delta();
    if (_rewardChestSpawnTimer >= _chestSpawnInterval) SpawnChest(nullptr);
}

void GameManager::UpdateRewardWorkbenchChest() {
    if (_currentStage <= 0 || _currentChest) return;
    if (_gameState != EGameState::RESUME_SAFE_AREA && _gameState != EGameState::HOME_SAFE_AREA) return;
    _rewardChestSpawnTimer += engine::time::Delta();
    if (_rewardChestSpawnTimer >= _workbenchCoinChestSpawnInterval) SpawnChest(GetTileById(WORKBENCH_TILE));
}

void GameManager::SpawnChest(Ref<Tile> spawnTile) {
    if (!_chestPrefab || _tiles.empty()) return;
    // Reset before a tile is found, so a failed search waits out a whole interval instead of being
    // repeated on the next update.
    _rewardChestSpawnTimer = 0;
    if (!spawnTile) spawnTile = GetRandomBlankTile();
    if (!spawnTile || spawnTile->_pId() == "RAFT_SOS") return;

    const bool isAtWorkbench = spawnTile->_pId() == WORKBENCH_TILE;
    // The range must match the four entries of OFF_CENTRE, giving indices 0 to 3.
    const Vec3 offset = isAtWorkbench ? BESIDE_WORKBENCH : OFF_CENTRE[engine::random::Range(0, 4)];
    _currentChest =
        engine::Instantiate(*_chestPrefab, {.parent = _raft->GetTransform(),
                                            .position = spawnTile->GetTransform().Position() + CHEST_LIFT + offset,
                                            .rotation = engine::Quat()});
    if (isAtWorkbench) _currentChest->SetAdvertChest_WorkbenchSA();
}

Reward GameManager::GetChestReward(Vec3 rewardedPos, bool isBeaconChest) const {
    // The beacon flag counts only away from home. At home, distance alone decides between coins
    // and a resource.
    if (IsAtHomeSafeArea()) {
        const Ref<Tile> workbench = GetTileById(WORKBENCH_TILE);
        if (workbench && glm::distance(rewardedPos, workbench->GetTransform().Position()) < COIN_CHEST_RANGE) {
            return {.rewardType = ERewardType::CURRENCY};
        }
    } else if (isBeaconChest) {
        return {.rewardType = ERewardType::SOS_BEACON_COINS};
    }
    return {.rewardType = ERewardType::RESOURCE, .resourceType = MostNeededResource(true)};
}

void GameManager::OnChestRemoved(Ref<Chest> chest) {
    // A beacon chest may already have been replaced by a newer one, and its late removal must not
    // clear that.
    if (_currentChest == chest) _currentChest = nullptr;
}
