/*
 * Handles the raft's floor running into roadside trees and plants. A struck tree picks a landing
 * tile, then a spot on it, and tosses wood there, limited by its own flag and by a drop time
 * shared among trees. A struck plant shakes the tile, flies off and, once the level has settled,
 * adds camera, impact and haptic feedback. Both respond once, until the tree is enabled again or
 * the plant is reset.
 */
#include "raft/stations/roadside.h"

#include "audio/haptics/haptic_manager.h"
#include "audio/sound/audio_helper.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/reflection/type_of.h"
#include "engine/tween/tween.h"
#include "game/object_pool.h"
#include "game/save_data.h"
#include "game/tuning/zephal_mapping.h"
#include "game/voyage/raft.h"
#include "raft/economy/resource_pickup.h"
#include "raft/effects.h"
#include "raft/stations/claw.h"
#include "raft/stations/magnet.h"
#include "raft/stations/sos_beacon.h"
#include "raft/stations/traps.h"
#include "raft/stations/tree_wood_spawner.h"
#include "raft/tiles/tile.h"

using engine::Vec3;

namespace {

constexpr float SECONDS_BETWEEN_SHOWERS = 60;
constexpr float SCATTER_DISTANCE = 1.75f;
constexpr float WIDE_SEARCH_DISTANCE = 5.74f;
constexpr float NARROW_SEARCH_DISTANCE = 1.26f;

constexpr float PLANT_FLIGHT_DISTANCE = 10;
constexpr float PLANT_STRAY_DEGREES = 10;

template <class... Stations>
bool CarriesAny(const Tile& tile) {
    return (... || static_cast<bool>(tile.GetComponent<Stations>()));
}

/// The tile that hit the tree, or a clear neighbour if wood would be in the way there.
engine::Ref<Tile> LandingTile(engine::Ref<Tile> struck) {
    if (!struck || (struck->_pIsUnlocked() && !CarriesAny<SosBeacon, Claw>(*struck))) return struck;
    for (const engine::Ref<Tile>& each : GameManager::GetTileNeighbours(struck)) {
        if (!each || !each->_pIsUnlocked()) continue;
        if (!CarriesAny<Claw, SosBeacon, Magnet, TreeWoodSpawner, LeafPile>(*each)) return each;
    }
    // With no clear neighbour the wood still falls on the struck tile, so the shower is not lost.
    return struck;
}

Vec3 LandingSpot(const Tile& tile) {
    const std::uint32_t deck = GameManager::_pRaft()->GetNavMeshLayerMask();
    Vec3 spot = tile.GetTransform().Position() + RaftEffects::RandomDirection() * SCATTER_DISTANCE;
    Vec3 found;
    // The wide search brings a stray point back to the walkable deck; the narrow one then shifts
    // it one unit against FORWARD. If both find nothing, the raw scatter point stands.
    if (GameManager::TryGetValidPositionOnNavMesh(spot, WIDE_SEARCH_DISTANCE, deck, found)) spot = found;
    if (GameManager::TryGetValidPositionOnNavMesh(spot, NARROW_SEARCH_DISTANCE, deck, found)) {
        spot = found - engine::FORWARD;
    }
    return {spot.x, ResourcePickup::TOSS_LANDING_HEIGHT, spot.z};
}

}  // namespace

ENGINE_REGISTER(Tree);
ENGINE_REGISTER(Vegetation);

void Tree::OnTriggerEnter(engine::Collider& other) {
    if (_hasGivenResources || !other.HasTag(GlobalDefines::TAG_TILE_FLOOR)) return;
    if (engine::time::SinceStart() < nextDropTime) return;
    if (!GameManager::_pSaveData()._data._isFtueComplete || !GameManager::_pRaft()) return;

    // Spent before the tile lookup, so a hit that finds no tile still uses up this tree and starts
    // the wait.
    _hasGivenResources = true;
    // Shared by the trees: a shower at 100 seconds holds back the next until 160.
    nextDropTime = engine::time::SinceStart() + SECONDS_BETWEEN_SHOWERS;
    const engine::Ref<Tile> tile = LandingTile(other.GetComponentInParents<Tile>());
    if (!tile) return;
    for (int i = 0; i < GameManager::ZephalMapping::Get().tree_wood_drops_per_min; ++i) {
        if (const auto pickup = ResourcePickup::Allocate(GlobalDefines::EResourceType::WOOD)) ThrowWood(*pickup, *tile);
    }
}

void Tree::ThrowWood(ResourcePickup& pickup, Tile& landingTile) const {
    Vec3 start = GetTransform().Position();
    // Two draws from 0 to 1, summed and quartered, add 0 to 0.5, so wood starts 0.5 to 1 above the
    // tile, most often near 0.75.
    start.y = landingTile.GetTransform().Position().y + 0.5f + (engine::random::Value() + engine::random::Value()) / 4;
    engine::Transform& pose = pickup.GetTransform();
    pose.SetParent(GameManager::_pRaft()->GetTransform());
    pose.SetPosition(start);
    pose.SetRotation(RaftEffects::RandomHeading());
    pickup.TossTo(LandingSpot(landingTile), landingTile.GetTransform());
}

void Vegetation::Initialise() {
    Owner().SetTag(GlobalDefines::TAG_VEGETATION);
    Owner().SetLayer(GlobalDefines::LAYER_VEGETATION);
    // A local pose, so Reset still fits after the parent has moved. Call this while the plant
    // stands, or Reset would restore a toppled pose.
    _originalPosition = GetTransform().LocalPosition();
    _originalRotation = GetTransform().LocalRotation();
}

void Vegetation::Reset() {
    // A jump or topple still running would otherwise pull the plant away from the restored pose.
    engine::tween::Kill(GetTransform());
    GetTransform().SetLocalPosition(_originalPosition);
    GetTransform().SetLocalRotation(_originalRotation);
    _hasImpact = false;
}

void Vegetation::OnTriggerEnter(engine::Collider& other) {
    if (_hasImpact || !other.HasTag(GlobalDefines::TAG_TILE_FLOOR)) return;
    _hasImpact = true;
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_ENVIRONMENT_HIT);
    if (const auto tile = other.GetComponentInParents<Tile>()) tile->Shake(0.5f, 8);
    // Comes before the settled check, so the plant gives way even when the heavier effects are
    // held back.
    FlyOff();
    if (!RaftEffects::HasLevelSettled()) return;

    Vec3 struckAt = GetTransform().Position();
    struckAt.y = other.GetTransform().Position().y;
    GameManager::ShakeCamera(1.5f, 0.5f, 5);
    RaftEffects::PlayImpact(struckAt, 3);
    if (const auto splinters = ObjectPool::AllocateSurfaceImpactFromPool(struckAt)) {
        ObjectPool::ReturnSurfaceImpactToPool(splinters, 2);
    }
    HapticManager::DoHaptic(eHapticType::MEDIUM_IMPACT);
}

void Vegetation::FlyOff() {
    engine::Transform& pose = GetTransform();
    const Vec3 landing{pose.Position().x, GlobalDefines::GROUND_LEVEL, pose.Position().z + PLANT_FLIGHT_DISTANCE};
    engine::tween::Jump(pose, landing, 5, 2, 1).SetEase(engine::Ease::LINEAR);
    const engine::Quat topple =
        engine::Euler({90, engine::random::Range(-PLANT_STRAY_DEGREES, PLANT_STRAY_DEGREES), 0});
    // Multiplying on the right topples the plant about its own axes, whichever way it faces.
    engine::tween::Rotate(pose, pose.Rotation() * topple, 0.5f).SetEase(engine::Ease::LINEAR);
}
