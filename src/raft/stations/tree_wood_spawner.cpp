/*
 * Drops wood from a raft station on a timer that runs only while the raft is moving. Initialise
 * must come first, since frames are ignored until it has run, and it is also what links the haven
 * restart to game state changes. Every frame updates that restart, which can refill the timer, and
 * then runs the timer itself. When time runs out, a pickup is tossed from the farm towards a
 * nearby tile and the wait starts again.
 */
#include "raft/stations/tree_wood_spawner.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "game/tuning/zephal_mapping.h"
#include "game/voyage/raft.h"
#include "raft/economy/resource_pickup.h"
#include "raft/effects.h"
#include "raft/stations/claw.h"
#include "raft/tiles/tile.h"

namespace {

constexpr float LEAVES_SECONDS = 5;
constexpr float THROW_DISTANCE = 2.8f;

/// Wood keeps off a claw's tile if it can.
engine::Ref<Tile> LandingTile(engine::Ref<Tile> own) {
    if (!own || !own->GetComponent<Claw>()) return own;
    for (const engine::Ref<Tile>& each : GameManager::GetTileNeighbours(own)) {
        if (each && each->_pIsUnlocked() && !each->GetComponent<Claw>()) return each;
    }
    return own;
}

}  // namespace

ENGINE_REGISTER(TreeWoodSpawner);

void TreeWoodSpawner::Initialise() {
    // Unlocking a tile can call this more than once. The flag keeps the subscription single, while
    // the interval and timer start afresh on every call.
    if (!_initialised) GameManager::_OnGameStateChanged.Subscribe(this, &TreeWoodSpawner::OnGameStateChanged);
    _initialised = true;
    _spawnInterval = static_cast<float>(GameManager::ZephalMapping::Get().seconds_per_tree_farm_drop);
    _respawnWoodTimer = _spawnInterval;
}

void TreeWoodSpawner::OnFrame() {
    if (!_initialised || !GameManager::_pPlayer()) return;
    _havenReturn.WatchPlayer();
    if (_havenReturn.CanRestart() && _havenReturn.CountDown(engine::time::Delta())) _respawnWoodTimer = _spawnInterval;
    SpawnWoodIfNeeded();
}

void TreeWoodSpawner::SpawnWoodIfNeeded() {
    if (GameManager::_pGameState() != GameManager::EGameState::MOVE_RAFT) return;
    _respawnWoodTimer -= engine::time::Delta();
    if (_respawnWoodTimer >= 0) return;
    // Starts from the full interval, without carrying over the overrun, so a long frame gives one
    // drop at most. With 0.01 s left, a frame of 0.016 s brings the timer to -0.006 and drops
    // wood.
    _respawnWoodTimer = _spawnInterval;
    SpawnWood();
}

void TreeWoodSpawner::SpawnWood() {
    // The bounce and the leaves come before the checks, so they play even when no pickup can be
    // had.
    _react->Bounce(1, false);
    RaftEffects::Spawn(_leaves, GetTransform(), LEAVES_SECONDS);
    const engine::Ref<Tile> tile = LandingTile(GetComponentInParents<Tile>());
    const auto pickup = tile ? ResourcePickup::Allocate(GlobalDefines::EResourceType::WOOD) : nullptr;
    if (!pickup) return;

    const engine::Vec3 farm = GetTransform().Position();
    const engine::Vec3 overTile = tile->GetTransform().Position() + engine::UP * ResourcePickup::TOSS_LANDING_HEIGHT;
    engine::Transform& pose = pickup->GetTransform();
    pose.SetParent(GameManager::_pRaft()->GetTransform());
    // Starts above the farm but already at landing height, parented to the raft so that it travels
    // along.
    pose.SetPosition({farm.x, overTile.y, farm.z});
    pose.SetRotation(RaftEffects::RandomHeading());
    pickup->TossTo(overTile + RaftEffects::RandomDirection() * THROW_DISTANCE);
}
