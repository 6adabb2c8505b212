#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/visuals/culling_group_manager.h"
#include "engine/core/event.h"
#include "engine/scene/scene_object.h"
#include "raft/tiles/tile_types.h"

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine

class TileLevelLocked;
class TileLocked;
class TileSpawner;

/// One cell of a raft. It is locked until the player has paid for it by walking into it, and then shows what is built
/// on it. Its station, if it has one, is a component on the same object.
class Tile : public engine::Component, public CullingGroupManager::IDynamicMember {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Tile] ";
    /// The share of a cell that its trigger covers.
    static constexpr float SKIN_WIDTH = 0.95f;
    /// Unlocks this soon after the level has loaded are part of building it, and show no effects.
    static constexpr float INIT_UNLOCK_EFFECT_DELAY = 5;
    static constexpr float TILT_REBOUND_SPEED = 1;
    static constexpr float TILT_SPEED = 1.5f;

    using ResourceRequirement = ::ResourceRequirement;
    using BlueprintAttributes = ::BlueprintAttributes;

    /// Whether the player unlocked it, rather than the level being built.
    engine::Event<bool> _OnUnlock;
    engine::Event<> _OnInitialised;
    /// Loses all its listeners whenever any tile is destroyed.
    static inline engine::Event<Tile&> _OnAnyTileUnlocked;
    static inline engine::Event<Tile&, bool> _OnAnyTileUnlocked_SurvivesLevelLoad;

    const std::string& _pId() const { return _id; }
    int _pXPos() const { return _xPos; }
    int _pZPos() const { return _zPos; }
    std::string _pSaveKey() const;
    /// The save key of a tile standing at this world position, before it has initialised.
    static std::string SaveKeyAt(engine::Vec3 position);
    /// The start of a station's save keys: `prefix`, then the tile's place on the raft. Good from creation on.
    std::string StationKey(std::string_view prefix) const;
    bool _pIsUnlocked() const { return _isUnlocked && Owner().IsActive(); }
    bool _pIsInitialised() const { return _isInitialised; }
    /// Set up and unlocked, so its station may work.
    bool IsBuilt() const { return _isInitialised && _pIsUnlocked(); }
    bool _pIsPurchasingDisabled() const { return _isPurchasingDisabled; }
    bool _pIsBridge() const { return _isBridge; }
    bool _pIsAd() const { return _isAd; }
    engine::Ref<engine::Texture> _pAdIcon() const { return _adIcon; }
    engine::Ref<Tile> _pMasterTile() const { return _masterTile; }
    /// None unless this is a blueprint slot.
    engine::Ref<TileSpawner> _pTileSpawner() const { return _tileSpawner; }
    engine::Ref<TileLevelLocked> GetLevelUpTile() const { return _levelUpTile; }
    std::vector<engine::Ref<Tile>>& _pTilePathUnlocks() { return _linearTilePathUnlocks; }
    /// The kind of blueprint that was built here.
    SpawnType _pSpawnType() const { return _spawnedType; }
    /// The kinds that a slot offers, or a blueprint's own kind.
    SpawnType _pBluePrintSpawnType() const { return _bluePrintSpawnType; }
    TileType _pTileType() const { return _tileType; }
    bool _pDidSpawnFromBlueprint() const { return _spawnedFromBluePrint; }
    BlueprintAttributes& _pWorkbenchAttributes() { return _workbenchAttributes; }
    /// What is still owed; never null. The saved entry shares this list, and so follows every payment.
    const SharedRequirements& _pRuntimeResourceRequirements() const { return _runtimeResourceRequirements; }

    void Initialise(bool load, bool setZXPositionValues);
    /// Reads the saved entry, or else applies the defaults. A tile that stands built stays unlocked, since its entry
    /// may be missing or older than that.
    void Load();
    void Unlock(bool duringGameplay);
    void Lock(bool dispayCanvas);
    /// Refreshes the price panel, and unlocks a tile that owes nothing.
    void TryUnlockOrRefreshUI(bool duringGameplay);
    void OverrideResourcesForFtue(ResourceRequirements requirements);

    /// Scales a blueprint's costs into this tile's.
    void SetSpawnedFromBluePrint(SpawnType spawnType, const ResourceRequirements& tileResources, bool blueprint);
    /// Takes the slot's id and grid position.
    void SetupInherrited(const Tile& srcTile, SpawnType spawnType, TileType tileType);

    /// Call each frame while the player walks into the tile. A slot or an ad tile opens its popup.
    void Purchase();
    void StopPurchasing();
    /// Does nothing while a level lock holds.
    void EnablePurchasing(bool updateCanvas);
    void DisablePurchasing(bool updateCanvas);

    /// Shows the price panel if the tile can be bought next. `checkLinked` makes it wait for its path too.
    void UpdateLockedVisual(bool checkLinked);
    void HideLockedVisual();
    bool GetLockedVisible() const;
    bool IsTileLockShowing() const;
    bool IsLevelUnlocked() const { return !IsTileLockShowing(); }

    void Shake(float duration, float strength);
    void SpawnFX();

    bool HasValidPathToMasterTile() const;
    bool HasValidPathToTarget(engine::Vec3 position, std::uint32_t areaMask) const;
    engine::Ref<Tile> GetRandomUnlockedNeighbourTile(engine::Ref<Tile> excluded) const;
    /// For authoring.
    void SnapTileToGridAndSetColliderSize();

    engine::Bounds _pBounds() const override { return {GetTransform().Position(), _bounds.extents}; }
    bool _pIsVisible() const override { return _isVisible; }
    void _pIsVisible(bool isVisible) override { _isVisible = isVisible; }
    bool _pWasVisible() const override { return _wasVisible; }
    void _pWasVisible(bool wasVisible) override { _wasVisible = wasVisible; }
    void RegisterCullingMember() override { CullingGroupManager::RegisterDynamicCullingMember(*this); }
    void UnRegisterCullingMember() override { CullingGroupManager::UnRegisterDynamicCullingMember(*this); }
    void OnVisible() override { EnableRenderers(true); }
    void OnInvisible() override { EnableRenderers(false); }

private:
    static std::string SaveKeyOf(int x, int z);
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    void ReadSavedState();
    void InitialiseDefaultValues();
    void OnMasterTileUnlocked(bool duringGameplay);
    void PlayUnlockEffects();
    void StartStations();
    void TiltTowards(engine::Vec3 position);
    void EnableRenderers(bool isEnabled);

    bool WalkPath();
    bool IsNextToBuyOnVoyage(const std::vector<engine::Ref<Tile>>& neighbours);
    bool IsNextToBuyAtHome(const std::vector<engine::Ref<Tile>>& neighbours);
    void LogPurchasing(std::string_view operation) const;

    engine::Routine PayCosts();
    bool PayStep(ResourceRequirement& cost);
    void SendResource(engine::Vec3 fromPos, GlobalDefines::EResourceType resourceType);
    void OnResourceLanded();

    /// Seconds after each payment.
    static constexpr float _purchaseStep = 0.05f;
    /// The slot and ad popups do not open before this time.
    static inline double _showScreenCooldown = 0;
    static inline double _lastUnlockSfxTime = 0;

    std::string _id;
    /// After the first voyage, the price panel waits for one of these.
    std::vector<engine::Ref<Tile>> _linearTilePathUnlocks;
    std::vector<engine::Ref<Tile>> _neighbours;
    ResourceRequirements _resourceRequirements;
    float _tiltMaxAngle = 2;
    bool _snapToGrid = true;
    bool _animateUnlock = true;
    bool _isBridge = false;
    /// Neither tilts nor shakes.
    bool _removeTilt = false;
    /// A tile with a master unlocks with it, and never by payment.
    engine::Ref<Tile> _masterTile;
    engine::Ref<engine::SceneObject> _lockedCanvas;
    /// What is built here; shown only while unlocked.
    engine::Ref<engine::SceneObject> _unlocked;
    engine::Ref<TileLevelLocked> _levelUpTile;
    engine::Ref<engine::ParticleSystem> _unlockedPfx;
    engine::Ref<engine::SceneObject> _spawnedPfx;
    bool _isAd = false;
    engine::Ref<engine::Texture> _adIcon;
    engine::Ref<TileSpawner> _tileSpawner;
    SpawnType _spawnedType = SpawnType::None;
    SpawnType _bluePrintSpawnType = SpawnType::None;
    TileType _tileType = TileType::Blank;
    BlueprintAttributes _workbenchAttributes;

    engine::Ref<TileLocked> _tileLocked;
    SharedRequirements _runtimeResourceRequirements = std::make_shared<ResourceRequirements>();
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    engine::RoutineHandle _purchase;
    /// Units a step; it grows with every attempt.
    float _purchaseSpeed = 1;
    engine::Bounds _bounds;
    engine::Quat _originalRotation;
    float _currentAngle = 0;
    int _xPos = 0;
    int _zPos = 0;
    bool _isUnlocked = false;
    bool _linearPathUnlocked = false;
    bool _hasDoneFirstUpdate = false;
    bool _isInitialised = false;
    bool _isPurchasingDisabled = false;
    bool _isPurchasing = false;
    bool _spawnedFromBluePrint = false;
    bool _isVisible = false;
    bool _wasVisible = false;

    BOOST_DESCRIBE_CLASS(Tile, (engine::Component), (), (),
                         (_id, _linearTilePathUnlocks, _neighbours, _resourceRequirements, _tiltMaxAngle, _snapToGrid,
                          _animateUnlock, _isBridge, _removeTilt, _masterTile, _lockedCanvas, _unlocked, _levelUpTile,
                          _unlockedPfx, _spawnedPfx, _isAd, _adIcon, _tileSpawner, _spawnedType, _bluePrintSpawnType,
                          _tileType, _workbenchAttributes))
};

/// For authoring: puts its object on the tile grid.
class TileSnapper : public engine::Component {
public:
    /// The centre of the nearest cell, at deck height.
    static engine::Vec3 NearestCell(engine::Vec3 position);

    void SnapToGrid() { GetTransform().SetPosition(NearestCell(GetTransform().Position())); }

    BOOST_DESCRIBE_CLASS(TileSnapper, (engine::Component), (SnapToGrid), (), ())
};
