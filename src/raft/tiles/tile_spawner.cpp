/*
 * Turns a blueprint slot into a real tile in two stages. ChooseTileTypes draws one candidate for
 * each accepted kind from the game's blueprint lists and keeps it as the offer. SpawnTile looks a
 * type up in the same lists, instantiates its prefab, stands it in the slot's cell, moves the
 * game's references over to it and destroys the slot. The lists belong to GameManager, so
 * shuffling them or filling in amounts changes them for their other users too.
 */
#include "raft/tiles/tile_spawner.h"

#include <algorithm>

#include "engine/canvas/image.h"
#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "ui/popups/home/screen_overlay_workbench.h"
#include "ui/tutorial/ftue_controller.h"
#include "utilities/collection_extensions.h"

using BlueprintParams = GameManager::BlueprintParams;

namespace {

constexpr int TUTORIAL_GIFT_COST = -1;
constexpr int FIRST_STAGE_WITH_MAGNET = 2;
/// Stands in for an amount that was left at 0.
constexpr int DEFAULT_AMOUNT = 10;

/// Null for anything but the three kinds.
GameManager::Blueprints* ListOf(SpawnType kind) {
    switch (kind) {
        case SpawnType::Movement: return &GameManager::_pMovementTiles();
        case SpawnType::Defence: return &GameManager::_pDefenceTiles();
        case SpawnType::Collection: return &GameManager::_pCollectionTiles();
        default: return nullptr;
    }
}

bool OffersOnlyTheGift(SpawnType kind) {
    // Once the first blueprint has been placed, Movement is drawn like the other kinds.
    return kind == SpawnType::Movement && !FtueController::GetFirstBlueprintHasBeenPlaced();
}

// The result points into the game's own list, so edits through it last, and a later shuffle may
// put another blueprint at that address.
BlueprintParams* FindBlueprint(SpawnType kind, TileType tileType) {
    GameManager::Blueprints* list = ListOf(kind);
    if (!list) return nullptr;
    const auto found = std::ranges::find(*list, tileType, &BlueprintParams::_pTileType);
    return found == list->end() ? nullptr : &*found;
}

}  // namespace

ENGINE_REGISTER(TileSpawner);

void TileSpawner::ChooseTileTypes() {
    Choose(SpawnType::Movement, _movementTileBlueprint, _movementTileType);
    Choose(SpawnType::Defence, _defenceTileBlueprint, _defenceTileType);
    Choose(SpawnType::Collection, _collectionTileBlueprint, _collectionTileType);
}

void TileSpawner::Choose(SpawnType kind, Blueprint& blueprint, TileType& tileType) const {
    const SpawnType accepted = _tile->_pBluePrintSpawnType();
    // A kind that the slot does not accept leaves its fields as they were; an accepted kind with
    // no candidate is set to Blank.
    if (accepted != kind && accepted != SpawnType::All) return;
    blueprint = BlueprintFromSpawnType(kind);
    tileType = blueprint ? blueprint->_pTileType : TileType::Blank;
}

TileSpawner::Blueprint TileSpawner::BlueprintFromSpawnType(SpawnType kind) {
    // The shuffle is what makes the pick random: candidates keep the list's order and the first is
    // taken. The gift is looked up by its cost, so it needs no shuffle.
    if (GameManager::Blueprints* list = ListOf(kind); list && !OffersOnlyTheGift(kind)) Extensions::Shuffle(*list);
    const GameManager::Blueprints candidates = AllBlueprintsFromSpawnType(kind);
    if (candidates.empty()) return std::nullopt;
    return candidates.front();
}

GameManager::Blueprints TileSpawner::AllBlueprintsFromSpawnType(SpawnType kind) {
    const GameManager::Blueprints* list = ListOf(kind);
    if (!list) return {};
    GameManager::Blueprints candidates;
    for (const BlueprintParams& each : *list) {
        const BlueprintAttributes& attributes = *each._pWorkbenchAttributes;
        if (OffersOnlyTheGift(kind)) {
            // The gift is the whole answer. If no entry has that cost, the loop runs out and the
            // result is empty.
            if (attributes._workbenchCost == TUTORIAL_GIFT_COST) return {each};
            continue;
        }
        const bool isOwned =
            attributes._workbenchCost == 0 || ScreenOverlayWorkbench::IsBluePrintPurchased(attributes._workbenchName);
        if (isOwned && IsBluePrintAllowed(attributes)) candidates.push_back(each);
    }
    return candidates;
}

bool TileSpawner::IsBluePrintAllowed(const BlueprintAttributes& attributes) {
    return attributes._workbenchName != "Magnet" || GameManager::GetStage() >= FIRST_STAGE_WITH_MAGNET;
}

void TileSpawner::SpawnTile(SpawnType kind, TileType tileType, Tile& spawnTile, bool unlocked) {
    BlueprintParams* blueprint = FindBlueprint(kind, tileType);
    // Goes on with no object, so that the slot is still destroyed.
    if (!blueprint) return CreateNewTileFromOld(spawnTile, nullptr, unlocked, {}, kind);

    for (ResourceRequirement& cost : blueprint->_resources) {
        // Written into the list itself, so a 0 becomes 10 for later spawns as well. Other amounts
        // stay.
        if (cost._amount == 0) cost._amount = DEFAULT_AMOUNT;
    }
    // Switched off until it stands in its cell: stations build their save keys from that when they are created.
    const auto instance =
        engine::Instantiate(*blueprint->_prefab, {.parent = spawnTile.GetTransform().Parent(), .active = false});
    CreateNewTileFromOld(spawnTile, instance, unlocked, blueprint->_resources, kind);
}

void TileSpawner::CreateNewTileFromOld(Tile& spawnTile, engine::Ref<engine::SceneObject> tileSpawned, bool unlocked,
                                       const ResourceRequirements& tileResources, SpawnType kind) {
    if (!tileSpawned) {
        engine::LogMessage("{} SpawnTile, tileSpawned == NULL, Check Gamemanger blueprint lists.", DEBUG_LOG_PREFIX);
    } else {
        tileSpawned->GetTransform().SetLocalPosition(spawnTile.GetTransform().LocalPosition());
        const auto tile = tileSpawned->GetComponent<Tile>();
        // Done while the tile is still inactive, so that it has its inherited data when it is
        // switched on.
        if (tile) tile->SetupInherrited(spawnTile, kind, tile->_pTileType());
        tileSpawned->SetActive(true);
        if (tile) Replace(spawnTile, *tile, unlocked, tileResources, kind);
    }
    // Ends tweens on the slot's transform before the transform goes.
    engine::tween::Kill(spawnTile.GetTransform());
    engine::Destroy(spawnTile.Owner());
}

void TileSpawner::Replace(Tile& slot, Tile& tile, bool isRestoring, const ResourceRequirements& costs, SpawnType kind) {
    if (isRestoring) {
        tile.Initialise(true, false);
        // A restored tile is filed under the kind passed in and the slot's type, a new one under
        // its own kind and type.
        GameManager::UpdateTileRef(slot, tile, kind, slot._pTileType());
    } else {
        // The costs are handed over before Initialise runs.
        tile.SetSpawnedFromBluePrint(tile._pBluePrintSpawnType(), costs, true);
        tile.Initialise(false, false);
        GameManager::UpdateTileRef(slot, tile, tile._pBluePrintSpawnType(), tile._pTileType());
        // Swaps the slot for the new tile in the path that lists it. This has to come before the
        // slot is destroyed, while its address still identifies the entry.
        if (_linkedTile) std::ranges::replace(_linkedTile->_pTilePathUnlocks(), &slot, engine::Ref<Tile>(tile));
    }
    if (ShouldSetupPurchasingForStage_OnSpawn) {
        tile._OnUnlock.Subscribe(&GameManager::SetupPurchasingForStageOnTileUnlock);
    }
}
