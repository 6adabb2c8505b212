/*
 * Prices the jet engine and the workbench entries, and looks up resource icons, pooled objects and
 * scrap lying on the biome floor. InitaliseBlueprints has to come first: it fills in the tile type
 * and workbench attributes that the cost and workbench methods read from the blueprint lists.
 * Those attributes belong to the tile prefabs, so a price written by one method is seen by the
 * others.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "engine/math/scalar.h"
#include "framework/pools/prefab_pool.h"
#include "game/game_manager.h"
#include "game/tuning/zephal_mapping.h"
#include "raft/tiles/tile.h"
#include "ui/hud/screen_game.h"
#include "ui/tutorial/ftue_controller.h"

using engine::Ref;
using GlobalDefines::EResourceType;

namespace {

constexpr int FREE_BLUEPRINT = -1;
/// From this stage of the home tutorial on, the armory is a gift.
constexpr int FREE_ARMORY_FTUE_STAGE = 4;

/// The multiplier is truncated first, as it is for every tile.
int JetEngineCost(EResourceType type, float multiplier) {
    int cost = 0;
    for (const GameManager::BlueprintParams& blueprint : GameManager::_pMovementTiles()) {
        if (blueprint._pTileType != TileType::JetEngine) continue;
        const auto line = std::ranges::find(blueprint._resources, type, &ResourceRequirement::_resourceType);
        // A multiplier of 2.7 counts as 2, so 5 metal becomes 10; one below 1 brings the cost to
        // 0. A resource the engine does not list leaves the cost at 0.
        if (line != blueprint._resources.end()) cost = engine::ToInt(multiplier) * line->_amount;
    }
    return cost;
}

std::string_view ScrapPrefix(EResourceType type) {
    switch (type) {
        case EResourceType::WOOD: return "Scrap_Wood";
        case EResourceType::METAL: return "Scrap_Metal";
        case EResourceType::ROPE: return "Scrap_Rope";
        default: return "";
    }
}

}  // namespace

void GameManager::BlueprintParams::Initialise() {
    // Blank marks an entry that has not been read yet. A second pass stops here and so leaves
    // alone a cost that has since been changed to FREE_BLUEPRINT.
    if (_pTileType != TileType::Blank) return;
    Tile& tile = *_prefab->GetComponent<Tile>();
    _pTileType = tile._pTileType();
    // A pointer into the prefab's Tile, valid only as long as the prefab is.
    _pWorkbenchAttributes = &tile._pWorkbenchAttributes();

    const ZephalMapping& tuning = ZephalMapping::Get();
    int& cost = _pWorkbenchAttributes->_workbenchCost;
    // Four types take their price from the tuning table; the others keep the one set on their
    // prefab.
    switch (_pTileType) {
        case TileType::HPDTrap: cost = tuning.hbd_workbench_cost; break;
        case TileType::LeafPile: cost = tuning.leaf_trap_workbench_cost; break;
        case TileType::Magnet: cost = tuning.magnet_workbench_cost; break;
        case TileType::Treadmill: cost = tuning.treadmill_workbench_cost; break;
        default: break;
    }
}

void GameManager::InitaliseBlueprints() {
    for (Blueprints* list : {&_movementTiles, &_collectionTiles, &_defenseTiles}) {
        for (BlueprintParams& blueprint : *list) blueprint.Initialise();
    }
}

int GameManager::GetJetEngineMetalRequirement(bool scaleForFtue, bool bypassZephal) {
    if (scaleForFtue) return 1;
    return JetEngineCost(EResourceType::METAL, bypassZephal ? 1 : GetTileCostMultiplierForRaft());
}

int GameManager::GetJetEngineWoodRequirement(bool scaleForFtue) {
    if (!scaleForFtue) return JetEngineCost(EResourceType::WOOD, GetTileCostMultiplierForRaft());
    // The tutorial price asks for 1 metal, so the wood is scaled to match: 30 wood and 8 metal
    // give 3.75, rounded to 4. The floor of 1 avoids dividing by zero when no metal is listed.
    const int metal = std::max(1, GetJetEngineMetalRequirement(false, true));
    return engine::RoundToInt(static_cast<float>(JetEngineCost(EResourceType::WOOD, 1)) / static_cast<float>(metal));
}

// Takes every blueprint of the chosen list, in list order; other spawn types give an empty result.
std::vector<BlueprintAttributes*> GameManager::GetUnlockedWorkbenchBlueprintsForType(SpawnType spawnType) {
    const Blueprints* list = nullptr;
    switch (spawnType) {
        case SpawnType::Movement: list = &_pMovementTiles(); break;
        case SpawnType::Defence: list = &_pDefenceTiles(); break;
        case SpawnType::Collection: list = &_pCollectionTiles(); break;
        default: return {};
    }
    const bool isArmoryFree = FtueController::GetSafeAreaFtueStage() >= FREE_ARMORY_FTUE_STAGE;
    std::vector<BlueprintAttributes*> entries;
    for (const BlueprintParams& blueprint : *list) {
        if (blueprint._pTileType == TileType::JetEngine || (blueprint._pTileType == TileType::Armory && isArmoryFree)) {
            // The price is written to the shared attributes and outlasts this call; Initialise
            // will not put the old one back.
            blueprint._pWorkbenchAttributes->_workbenchCost = FREE_BLUEPRINT;
        }
        entries.push_back(blueprint._pWorkbenchAttributes);
        engine::LogMessage("{} ADD BlueprintAttributes:{}", DEBUG_LOG_PREFIX, entries.back()->_workbenchName);
    }
    return entries;
}

// Returns the first match as a pointer into _resourceParams, so it must not be kept across a
// change to that list.
const GameManager::ResourceParams* GameManager::FindResourceParams(EResourceType resourceType) const {
    const auto found = std::ranges::find(_resourceParams, resourceType, &ResourceParams::_resourceType);
    return found == _resourceParams.end() ? nullptr : &*found;
}

Ref<engine::Texture> GameManager::GetResourceIcon(EResourceType resourceType) const {
    const ResourceParams* params = FindResourceParams(resourceType);
    return params ? params->_icon : nullptr;
}

Ref<engine::Texture> GameManager::GetCurrencyIcon(GlobalDefines::ECurrencyType currencyType) const {
    if (currencyType != GlobalDefines::ECurrencyType::COIN) return nullptr;
    return ScreenGame::_pInstance()->GetCurrencySprite();
}

Ref<engine::SceneObject> GameManager::AllocateResourceFromPool(EResourceType resourceType) const {
    const ResourceParams* params = FindResourceParams(resourceType);
    return params ? params->AllocateFromPool() : nullptr;
}

void GameManager::ReturnResourceToPool(EResourceType resourceType, Ref<engine::SceneObject> obj) const {
    if (const ResourceParams* params = FindResourceParams(resourceType)) params->ReturnToPool(obj);
}

GameManager::Refs<engine::SceneObject> GameManager::FindResourcesOnBiomeFloor(EResourceType resourceType,
                                                                              engine::Vec3 searchAreaPos,
                                                                              float searchRadius) {
    Refs<engine::SceneObject> found;
    if (!_currentBiomeParams._prefabPool) return found;
    const std::string_view prefix = ScrapPrefix(resourceType);
    for (const Ref<engine::Transform>& section : _currentBiomeParams._prefabPool->GetTransform().Children()) {
        if (!section->Owner().IsActive()) continue;
        for (int i = 0; i < section->ChildCount(); ++i) {
            const engine::Transform& child = section->Child(i);
            // Pieces are known by the start of their name alone, so a renamed scrap object drops
            // out of the search.
            if (!child.Name().starts_with(prefix) || !child.Owner().IsActive()) continue;
            // A radius of zero or less searches the whole floor. Otherwise the limit itself is
            // outside: with radius 10, a piece at exactly 10 is skipped.
            if (searchRadius <= 0 || glm::distance(child.Position(), searchAreaPos) < searchRadius) {
                found.emplace_back(child.Owner());
            }
        }
    }
    return found;
}
