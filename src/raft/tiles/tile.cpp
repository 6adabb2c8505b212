/*
 * Brings a raft cell to life from its saved entry or its defaults, then moves it between locked
 * and unlocked and tilts it under the player. Initialise settles the grid position first, because
 * the save key is made from it, then reads the state, and only then locks or unlocks. Unlocking
 * shows what is built, unlocks the tiles nested below, starts the stations and finally tells
 * listeners, which is how tiles with a master follow it. The costs still owed live in a shared
 * list that loading or a blueprint replaces as a whole.
 */
#include "raft/tiles/tile.h"

#include "audio/sound/audio_helper.h"
#include "characters/character_base.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/reflection/type_of.h"
#include "engine/render/effects/particle_system.h"
#include "engine/tween/tween.h"
#include "game/game_manager.h"
#include "game/save_data.h"
#include "raft/effects.h"
#include "raft/stations/claw.h"
#include "raft/stations/jet_engine.h"
#include "raft/stations/sos_beacon.h"
#include "raft/stations/tree_wood_spawner.h"
#include "raft/tiles/tile_level_locked.h"
#include "raft/tiles/tile_locked.h"
#include "raft/tiles/tile_spawner.h"
#include "ui/popups/voyage/screen_overlay_tile_spawner.h"
#include "ui/tutorial/ftue_controller.h"
#include "utilities/collection_extensions.h"
#include "utilities/object_extensions.h"

namespace tween = engine::tween;
using engine::Vec3;
using GlobalDefines::TILE_SIZE;

namespace {

constexpr float TRIGGER_HEIGHT = 3;
constexpr float SPAWN_EFFECT_SECONDS = 7;
constexpr float SECONDS_BETWEEN_UNLOCK_SOUNDS = 1;

/// The first blueprint is scaled so that the jet engine costs one metal.
float BlueprintCostMultiplier() {
    // With a jet engine that needs 20 metal the multiplier is 0.05, so 20 metal becomes 1 and a
    // cost of 60 becomes 3. The max keeps a requirement of 0 from dividing by zero.
    if (FtueController::GetFirstBlueprintHasBeenPlaced()) return GameManager::GetTileCostMultiplierForRaft();
    const int jetMetal = GameManager::GetJetEngineMetalRequirement(false, false);
    return 1.0f / static_cast<float>(std::max(jetMetal, 1));
}

}  // namespace

ENGINE_REGISTER(Tile);
ENGINE_REGISTER(TileSnapper);

void Tile::OnCreate() {
    if (_masterTile) _masterTile->_OnUnlock.Subscribe(this, &Tile::OnMasterTileUnlocked);
    _renderers = GetComponentsInChildren<engine::Renderer>();
    // Inactive objects are included because Unlock switches the lock panel's object off.
    _tileLocked = GetComponentInChildren<TileLocked>(engine::Inactive::INCLUDE);
    // The rest pose that OnFrame eases back to once the player has left.
    _originalRotation = GetTransform().Rotation();
    *_runtimeResourceRequirements = _resourceRequirements;
    RegisterCullingMember();
}

void Tile::OnDestroy() {
    _OnAnyTileUnlocked.Clear();
}

std::string Tile::_pSaveKey() const {
    return SaveKeyOf(_xPos, _zPos);
}

std::string Tile::SaveKeyAt(Vec3 position) {
    // Must round just as Initialise does, or the key would differ from the one the tile uses
    // later.
    return SaveKeyOf(engine::RoundToInt(position.x), engine::RoundToInt(position.z));
}

std::string Tile::SaveKeyOf(int x, int z) {
    // Column 3 and row -6 give "T-3-6". Entries already saved are found by this text, so a change
    // of format would lose them.
    return fmt::format("T-{}{}", x, z);
}

std::string Tile::StationKey(std::string_view prefix) const {
    // Reads the transform because _xPos and _zPos stay 0 until Initialise or SetupInherrited has
    // set them.
    const Vec3 place = GetTransform().LocalPosition();
    return fmt::format("{}{}{}", prefix, engine::ToInt(place.x), engine::ToInt(place.z));
}

void Tile::Initialise(bool load, bool setZXPositionValues) {
    // The position has to be settled before the state is read, since it makes up the key. Pass
    // false to keep a position taken over through SetupInherrited.
    if (setZXPositionValues) {
        _xPos = engine::RoundToInt(GetTransform().Position().x);
        _zPos = engine::RoundToInt(GetTransform().Position().z);
    }
    if (load) ReadSavedState();
    // A slot on which a blueprint was built has its kind in the saved entry, and asks the spawner
    // for that blueprint again.
    if (_tileSpawner && _spawnedType != SpawnType::None) _tileSpawner->SpawnTile(_spawnedType, _tileType, *this, true);

    if (_isUnlocked) {
        // Unlock runs in full although the flag is already set. That is what shows the built
        // object and starts the stations of a loaded tile.
        Unlock(false);
    } else {
        Lock(true);
    }
    if (_levelUpTile) _levelUpTile->Load();
    StopPurchasing();
    TryUnlockOrRefreshUI(false);

    // Only the extents count here, as _pBounds puts in the tile's current position.
    _bounds = {Vec3(0), Vec3(TILE_SIZE)};
    _hasDoneFirstUpdate = true;
    // Set before the event is raised, so that listeners already see the tile as initialised.
    _isInitialised = true;
    _OnInitialised.Raise();
}

void Tile::Load() {
    const bool wasBuilt = IsBuilt();
    ReadSavedState();
    if (wasBuilt) _isUnlocked = true;
}

void Tile::ReadSavedState() {
    const SaveData& record = GameManager::_pSaveData();
    const std::string key = _pSaveKey();
    const bool isHome = GameManager::IsAtHomeSafeArea();
    SharedRequirements owed;
    // At home the entry holds just the lock state and the costs. On a level it also restores what
    // was built here and whether it came from a blueprint.
    const bool isSaved =
        isHome ? record.TryGetSafeAreaTileData(key, _isUnlocked, owed)
               : record.TryGetLevelTileData(key, _isUnlocked, owed, _spawnedType, _tileType, _spawnedFromBluePrint);
    if (!isSaved) return InitialiseDefaultValues();

    _runtimeResourceRequirements = owed;
    engine::LogMessage("{} {} Tile data loaded: {}", DEBUG_LOG_PREFIX, isHome ? "Safe Area" : "Level", key);
}

void Tile::InitialiseDefaultValues() {
    // The master's lock state is copied on the next line, so the master must have loaded its own
    // first. A chain of masters is worked through from the top in this way.
    if (_masterTile && !_masterTile->_isInitialised) _masterTile->Initialise(true, true);
    _isUnlocked = _masterTile && _masterTile->_pIsUnlocked();

    // A fresh copy of the authored costs, so that loading again does not multiply them twice and
    // the authored list stays unscaled. Until the tutorial is complete the costs are left at their
    // authored amounts.
    _runtimeResourceRequirements = std::make_shared<ResourceRequirements>(_resourceRequirements);
    if (!GameManager::_pSaveData()._data._isFtueComplete) return;
    const int multiplier = engine::ToInt(GameManager::GetTileCostMultiplierForRaft());
    for (ResourceRequirement& cost : *_runtimeResourceRequirements) cost._amount *= multiplier;
}

void Tile::OverrideResourcesForFtue(ResourceRequirements requirements) {
    _runtimeResourceRequirements = std::make_shared<ResourceRequirements>(std::move(requirements));
}

void Tile::SetSpawnedFromBluePrint(SpawnType spawnType, const ResourceRequirements& tileResources, bool /*blueprint*/) {
    _spawnedType = spawnType;
    _spawnedFromBluePrint = true;
    _resourceRequirements = tileResources;
    _runtimeResourceRequirements = std::make_shared<ResourceRequirements>(tileResources);
    const float multiplier = BlueprintCostMultiplier();
    for (ResourceRequirement& cost : *_runtimeResourceRequirements) {
        // A listed cost never falls below 1, however small the multiplier: 4 at 0.05 gives 0.2,
        // which rounds to 0 and is raised to 1.
        cost._amount = std::max(1, engine::RoundToInt(multiplier * static_cast<float>(cost._amount)));
    }
}

void Tile::SetupInherrited(const Tile& srcTile, SpawnType spawnType, TileType tileType) {
    // Sharing the slot's grid position also means sharing its save key, so both look up the same
    // entry.
    _id = srcTile._id;
    _xPos = srcTile._xPos;
    _zPos = srcTile._zPos;
    _spawnedType = spawnType;
    _tileType = tileType;
}

void Tile::TryUnlockOrRefreshUI(bool duringGameplay) {
    // Without a lock panel, or with a master, the tile is never unlocked from here.
    if (!_tileLocked || _masterTile) return;
    _tileLocked->Setup(*_runtimeResourceRequirements, _tileSpawner, _adIcon, _isAd);
    const auto isOwed = [](const ResourceRequirement& cost) { return cost._amount > 0; };
    // An empty list owes nothing, just like one whose amounts have all reached 0. A blueprint slot
    // is kept out, since having nothing to pay must not unlock it.
    if (_tileSpawner || _pIsUnlocked() || std::ranges::any_of(*_runtimeResourceRequirements, isOwed)) return;
    // At home a tile that owes nothing still waits while its level lock is showing.
    if (!GameManager::IsAtHomeSafeArea() || IsLevelUnlocked()) Unlock(duringGameplay);
}

void Tile::Lock(bool dispayCanvas) {
    if (_tileLocked) {
        _tileLocked->Owner().SetActive(true);
        _tileLocked->ToggleVisual(dispayCanvas && !_masterTile);
    }
    if (_unlocked) _unlocked->SetActive(false);
    _isUnlocked = false;
}

// Can be called on a tile that is already unlocked, and then repeats everything, events included.
// Callers that want it to happen once check _pIsUnlocked first.
void Tile::Unlock(bool duringGameplay) {
    // Has to look at the purchasing flags before the next lines clear them.
    if (duringGameplay && _isPurchasing && !_isPurchasingDisabled) ScreenOverlayTileSpawner::_pInstance()->OnEndSpawn();
    _isPurchasing = false;
    _isPurchasingDisabled = false;
    if (_tileLocked) {
        _tileLocked->ToggleVisual(false);
        _tileLocked->Owner().SetActive(false);
    }
    if (_unlocked) {
        _unlocked->SetActive(true);
        // The flag is set at the end of Initialise, so nothing plays during setup. After that, an
        // unlock 4 s into the level is still silent and one at 6 s shows its effects.
        const bool isLevelBuilt = _hasDoneFirstUpdate && engine::time::SinceLevelLoad() > INIT_UNLOCK_EFFECT_DELAY;
        if (duringGameplay && _animateUnlock && isLevelBuilt) PlayUnlockEffects();
    }
    for (const engine::Ref<Tile>& below : GetComponentsInChildren<Tile>(engine::Inactive::INCLUDE)) {
        // Nested tiles unlock their own descendants in turn, and those are then skipped here
        // because they already count as unlocked.
        if (below != this && !below->_pIsUnlocked()) below->Unlock(duringGameplay);
    }
    StartStations();

    // The flag is set before the visuals are refreshed and the events raised, so that whoever
    // reacts finds this tile unlocked.
    _isUnlocked = true;
    GameManager::UpdateAllTileLockedVisuals();
    _OnUnlock.Raise(duringGameplay);
    _OnAnyTileUnlocked.Raise(*this);
    _OnAnyTileUnlocked_SurvivesLevelLoad.Raise(*this, duringGameplay);
}

void Tile::OnMasterTileUnlocked(bool duringGameplay) {
    // A tile that also sits below its master in the hierarchy was unlocked by the loop in Unlock
    // already, and must not go through it twice.
    if (!_pIsUnlocked()) Unlock(duringGameplay);
}

void Tile::PlayUnlockEffects() {
    // Resetting the scale under a running tween would disturb it, and a second punch would start
    // from a scale other than 1.
    if (!tween::IsTweening(GetTransform())) {
        GetTransform().SetLocalScale(Vec3(1));
        tween::PunchScale(GetTransform(), Vec3(0.15f), 0.5f);
    }
    if (_unlockedPfx) _unlockedPfx->Play();
    if (_spawnedFromBluePrint) {
        if (!FtueController::GetFirstBlueprintHasBeenPlaced()) FtueController::FirstBlueprintPlaced();
        Shake(2, 2);
        SpawnFX();
    }
    // The time is shared by all tiles, so a group that unlocks together makes one sound. Unlocks
    // at 10.0, 10.5 and 11.2 s sound at 10.0 and 11.2. Tiles that follow a master stay silent.
    if (!_masterTile && engine::time::SinceStart() > _lastUnlockSfxTime + SECONDS_BETWEEN_UNLOCK_SOUNDS) {
        _lastUnlockSfxTime = engine::time::SinceStart();
        AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_TILE_UNLOCK);
    }
}

void Tile::StartStations() {
    // Unlock may come here again for the same tile, so the beacon is sent to INIT only if it has
    // not been initialised.
    if (const auto beacon = GetComponent<SosBeacon>(); beacon && !beacon->_pIsInitialised()) {
        beacon->SwitchState(SosBeacon::EState::INIT);
    }
    if (const auto jet = GetComponent<JetEngine>()) jet->Initialise();
    if (const auto treeFarm = GetComponent<TreeWoodSpawner>()) treeFarm->Initialise();
    if (const auto claw = GetComponent<Claw>()) claw->Initialise();
}

void Tile::OnFrame() {
    const engine::Ref<CharacterBase> player = GameManager::_pPlayer();
    // While the player is over no tile at all, the tilt is held rather than eased back.
    if (_removeTilt || !player || !player->_pTileUnderFoot()) return;
    if (player->_pTileUnderFoot() == this && player->GetBehaviour() == BehaviourBase::EBehaviour::PLAYER_MOVE_ON_RAFT) {
        return TiltTowards(player->_pPosition());
    }
    const engine::Quat rotation = GetTransform().Rotation();
    if (!engine::Approximately(engine::Angle(rotation, _originalRotation), 0)) {
        // Covers a share of the remaining angle each frame, so the return is quick at first and
        // slows near the rest pose.
        GetTransform().SetRotation(
            engine::Lerp(rotation, _originalRotation, engine::time::Delta() * TILT_REBOUND_SPEED));
    }
    // The next tilt eases in from level.
    _currentAngle = 0;
}

void Tile::TiltTowards(Vec3 position) {
    const Vec3 direction = engine::Normalized(position - GetTransform().Position());
    const Vec3 axis = glm::cross(direction, engine::UP);
    // Crossing up with the axis gives the direction flattened to the horizontal, so this is how
    // steeply the player stands above or below the tile's centre. A player 1 up and 1 across is at
    // 45 degrees, which gives a target of -45, clamped to -2 with the default limit.
    const float elevation = engine::Angle(direction, glm::cross(engine::UP, axis));
    const float target = engine::Clamp(direction.y >= 0 ? -elevation : elevation, -_tiltMaxAngle, _tiltMaxAngle);
    _currentAngle = engine::Lerp(_currentAngle, target, engine::time::Delta() * TILT_SPEED);
    GetTransform().SetRotation(engine::AngleAxis(_currentAngle, axis));
}

void Tile::Shake(float duration, float strength) {
    // A tween already running on the tile wins, so shakes do not pile up.
    if (_removeTilt || tween::IsTweening(GetTransform())) return;
    tween::ShakeRotation(GetTransform(), duration, strength);
    GetTransform().SetLocalScale(Vec3(1));
}

void Tile::SpawnFX() {
    RaftEffects::Spawn(_spawnedPfx, GetTransform(), SPAWN_EFFECT_SECONDS);
}

void Tile::EnableRenderers(bool isEnabled) {
    if (!_unlocked) return;
    for (const engine::Ref<engine::Renderer>& renderer : _renderers) {
        // The list is filled once in OnCreate, so entries may have been destroyed since, and
        // renderers added later are not switched here.
        if (renderer) renderer->SetEnabled(isEnabled);
    }
}

bool Tile::HasValidPathToMasterTile() const {
    return _masterTile && HasValidPathToTarget(_masterTile->GetTransform().Position(), engine::navigation::ALL_AREAS);
}

bool Tile::HasValidPathToTarget(Vec3 position, std::uint32_t areaMask) const {
    // A partial path, which ends short of the target, counts as none.
    return engine::navigation::CalculatePath(GetTransform().Position(), position, areaMask).status ==
           engine::PathStatus::COMPLETE;
}

engine::Ref<Tile> Tile::GetRandomUnlockedNeighbourTile(engine::Ref<Tile> excluded) const {
    return CollectionExtensions::GetRandom(
        _neighbours, [&](const engine::Ref<Tile>& each) { return each && each != excluded && each->_pIsUnlocked(); });
}

void Tile::SnapTileToGridAndSetColliderSize() {
    if (_snapToGrid) GetTransform().SetPosition(TileSnapper::NearestCell(GetTransform().Position()));
    auto& box = Extensions::EnsureComponent<engine::BoxCollider>(*this);
    box.SetTrigger(true);
    // At 0.95 of a cell, the triggers of adjoining tiles leave a gap of a twentieth of a cell, so
    // they do not overlap at the border.
    box.SetSize({TILE_SIZE * SKIN_WIDTH, TRIGGER_HEIGHT, TILE_SIZE * SKIN_WIDTH});
}

Vec3 TileSnapper::NearestCell(Vec3 position) {
    // A point 2.6 cells along x goes to 3 cells. The height is dropped.
    return {engine::Round(position.x / TILE_SIZE) * TILE_SIZE, 0, engine::Round(position.z / TILE_SIZE) * TILE_SIZE};
}
