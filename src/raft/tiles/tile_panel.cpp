// When a locked tile shows its price, and whether it may be bought.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/text/number_text.h"
#include "game/game_manager.h"
#include "raft/tiles/tile.h"
#include "raft/tiles/tile_level_locked.h"
#include "raft/tiles/tile_locked.h"
#include "raft/tiles/tile_spawner.h"

void Tile::UpdateLockedVisual(bool checkLinked) {
    const std::vector<engine::Ref<Tile>> neighbours = GameManager::GetTileNeighbours(this);
    // Set before the checks below, which read it and may still raise it to true. A tile built from
    // a blueprint, a call without checkLinked, or stage 0 opens the path at once.
    _linearPathUnlocked = _spawnedFromBluePrint || !checkLinked || GameManager::GetStage() == 0;
    const bool isNext =
        GameManager::IsAtHomeSafeArea() ? IsNextToBuyAtHome(neighbours) : IsNextToBuyOnVoyage(neighbours);
    if (_tileLocked) _tileLocked->ToggleVisual(isNext && !_masterTile);
}

bool Tile::IsNextToBuyOnVoyage(const std::vector<engine::Ref<Tile>>& neighbours) {
    // WalkPath, and the linking of slots that it does, is skipped when the path is already open.
    if (!_linearPathUnlocked) _linearPathUnlocked = WalkPath();
    const auto isUnlocked = [](const engine::Ref<Tile>& tile) { return tile && tile->_pIsUnlocked(); };
    return !_pIsUnlocked() && _linearPathUnlocked && std::ranges::any_of(neighbours, isUnlocked);
}

/// Whether the path is open. Each slot passed on the way learns that this tile lists it.
bool Tile::WalkPath() {
    // A null step opens the path, but the walk goes on so that later slots can still be linked. An
    // empty list leaves the path closed.
    bool isOpen = false;
    for (const engine::Ref<Tile>& step : _linearTilePathUnlocks) {
        if (!step) {
            isOpen = true;
        } else if (step->_tileSpawner) {
            // TileSpawner::Replace follows this link to put the new tile into the path list in the
            // slot's place.
            step->_tileSpawner->_linkedTile = this;
            isOpen = isOpen || GameManager::GetTileHasSpawnedByID(step->_id);
        } else if (step->_pIsUnlocked()) {
            // An unlocked ordinary tile settles the answer, so slots after it are not linked on
            // this walk.
            return true;
        }
    }
    return isOpen;
}

/// A neighbour counts only if it, or one before it in the list, is on the path.
bool Tile::IsNextToBuyAtHome(const std::vector<engine::Ref<Tile>>& neighbours) {
    bool isReached = false;
    for (const engine::Ref<Tile>& neighbour : neighbours) {
        if (!neighbour) continue;
        // Order matters: take A unlocked and off the path, B locked and on it. Listed as A, B the
        // tile is not reached; listed as B, A it is, because B has opened the path before A is
        // looked at.
        if (std::ranges::count(_linearTilePathUnlocks, neighbour) > 0) _linearPathUnlocked = true;
        if (_linearPathUnlocked && neighbour->_pIsUnlocked() && neighbour->IsLevelUnlocked()) isReached = true;
    }
    return isReached && !_pIsUnlocked() && !IsTileLockShowing();
}

void Tile::HideLockedVisual() {
    if (_tileLocked) _tileLocked->ToggleVisual(false);
}

bool Tile::GetLockedVisible() const {
    // Follows the alpha, so a panel that is fading out counts as visible until it reaches 0.
    return _tileLocked && _tileLocked->IsLockedVisualVisible();
}

bool Tile::IsTileLockShowing() const {
    return _levelUpTile && _levelUpTile->IsLockShowing();
}

void Tile::EnablePurchasing(bool updateCanvas) {
    // While the level lock holds, both the flag and the canvas stay as they were. Disabling has no
    // such condition.
    if (_levelUpTile && !_levelUpTile->GetIsUnlocked()) return;
    _isPurchasingDisabled = false;
    if (updateCanvas && _lockedCanvas) _lockedCanvas->SetActive(true);
    LogPurchasing("EnablePurchasing");
}

void Tile::DisablePurchasing(bool updateCanvas) {
    _isPurchasingDisabled = true;
    if (updateCanvas && _lockedCanvas) _lockedCanvas->SetActive(false);
    LogPurchasing("UpdateAllTileLockedVisuals DisablePurchasing");
}

void Tile::LogPurchasing(std::string_view operation) const {
    if (!_lockedCanvas) return;
    const engine::Vec3 position = GetTransform().Position();
    engine::LogMessage("{}:{} : {} x:{} z:{} locked active:{}", operation, _id, Name(), position.x, position.z,
                       engine::ToText(_lockedCanvas->IsActiveSelf()));
}
