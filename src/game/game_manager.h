#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/routine.h"
#include "framework/startup/initialisation_object.h"
#include "game/global_defines.h"
#include "raft/tiles/tile_types.h"

namespace engine {
class Camera;
class CameraBrain;
class CameraNoise;
class Light;
class Renderer;
class VirtualCamera;
}  // namespace engine

class CharacterBase;
class Chest;
class CrashedHelicopter;
class DirectionArrow;
class Helicopter;
class Helper;
class LevelSelect;
class PrefabPool;
class Raft;
class SafeHaven;
class SaveData;
class Tile;

/// Runs the game scene: builds the level from the saved progress, steps through the game states and cut scenes, and
/// answers what the rest of the game asks about the raft, its tiles and its crew.
///
/// Its static state outlives the scene, which is loaded anew at every level change. The instance holds what the scene
/// sets. Each group of members below has a source file of its own.
class GameManager : public InitialisationObject {
public:
    template <class T>
    using Refs = std::vector<engine::Ref<T>>;
    using EResourceType = GlobalDefines::EResourceType;

    static constexpr const char* DEBUG_LOG_PREFIX = "[GameManager] ";
    static constexpr const char* JOYSTICK_NAME = "Joystick";
    static constexpr const char* SK_SHOWN_OPENING_CUT_SCENE = "gm-hdocs";
    static constexpr const char* SK_SHOWN_SAFE_AREA_ARRIVING_CUT_SCENE = "gm-hdsaacs";

    enum class EGameState {
        NULL_,
        OPENING_CUTSCENE,
        /// A level has started; passes on to MOVE_RAFT at once.
        RESUME_LEVEL,
        /// Play at home.
        RESUME_SAFE_AREA,
        /// The voyage between havens, whether or not the raft is rolling.
        MOVE_RAFT,
        SAFE_HAVEN,
        HELICOPTER_RESCUE,
        LOAD_NEXT_LEVEL,
        LOAD_RANDOM_LEVEL,
        LOAD_CURRENT_LEVEL,
        /// The level is complete and home is loading.
        HOME_SAFE_AREA,
        HELICOPTER_ARRIVE_HOME_SAFE_AREA,
        HELICOPTER_LEAVE_HOME_SAFE_AREA,
    };
    BOOST_DESCRIBE_NESTED_ENUM(EGameState, NULL_, OPENING_CUTSCENE, RESUME_LEVEL, RESUME_SAFE_AREA, MOVE_RAFT,
                               SAFE_HAVEN, HELICOPTER_RESCUE, LOAD_NEXT_LEVEL, LOAD_RANDOM_LEVEL, LOAD_CURRENT_LEVEL,
                               HOME_SAFE_AREA, HELICOPTER_ARRIVE_HOME_SAFE_AREA, HELICOPTER_LEAVE_HOME_SAFE_AREA)

    enum class ECamera {
        FOLLOW,
        WHEEL,
        OPENING_CUT_SCENE_1,
        OPENING_CUT_SCENE_2,
        RESCUE_CUT_SCENE_1,
        RESCUE_CUT_SCENE_2,
        RESCUE_CUT_SCENE_3,
        RESCUE_CUT_SCENE_4,
        OPENING_CUT_SCENE_3,
        HOOK,
    };
    BOOST_DESCRIBE_NESTED_ENUM(ECamera, FOLLOW, WHEEL, OPENING_CUT_SCENE_1, OPENING_CUT_SCENE_2, RESCUE_CUT_SCENE_1,
                               RESCUE_CUT_SCENE_2, RESCUE_CUT_SCENE_3, RESCUE_CUT_SCENE_4, OPENING_CUT_SCENE_3, HOOK)

    /// In game/tuning/zephal_mapping.h.
    struct ZephalMapping;

    struct ParamBase {
        void InitialisePool(bool bypassAnyShuffling) const;
        engine::Ref<engine::SceneObject> AllocateFromPool() const;
        void ReturnToPool(engine::Ref<engine::SceneObject> obj) const;

        engine::Ref<PrefabPool> _prefabPool;
        BOOST_DESCRIBE_CLASS(ParamBase, (), (_prefabPool), (), ())
    };

    /// A land. Its pool holds the terrain sections.
    struct BiomeParams : ParamBase {
        GlobalDefines::EBiomeType _biome = GlobalDefines::EBiomeType::GRASS;
        engine::Ref<engine::SceneObject> _startTerrain;
        engine::Color _fogColour;
        BOOST_DESCRIBE_CLASS(BiomeParams, (ParamBase), (_biome, _startTerrain, _fogColour), (), ())
    };

    /// Its pool holds the resource's pickups.
    struct ResourceParams : ParamBase {
        EResourceType _resourceType = EResourceType::WOOD;
        engine::Ref<engine::Texture> _icon;
        BOOST_DESCRIBE_CLASS(ResourceParams, (ParamBase), (_resourceType, _icon), (), ())
    };

    struct RaftParams {
        engine::Ref<engine::SceneObject> _raftPrefab;
        Refs<engine::SceneObject> _safeHavenPrefabs;
        BOOST_DESCRIBE_CLASS(RaftParams, (), (_raftPrefab, _safeHavenPrefabs), (), ())
    };

    struct CameraParams {
        ECamera _camera = ECamera::FOLLOW;
        engine::Ref<engine::VirtualCamera> _virtualCamera;
        BOOST_DESCRIBE_CLASS(CameraParams, (), (_camera, _virtualCamera), (), ())
    };

    struct BlueprintParams {
        /// Takes the type and attributes from the template's tile, and the workbench price from the tuning table.
        void Initialise();

        /// A template with a Tile on its root.
        engine::Ref<engine::SceneObject> _prefab;
        /// The template's own record, so a change lasts for the process.
        BlueprintAttributes* _pWorkbenchAttributes = nullptr;
        TileType _pTileType = TileType::Blank;
        engine::Ref<engine::Texture> _icon;
        ResourceRequirements _resources;
        BOOST_DESCRIBE_CLASS(BlueprintParams, (), (_prefab, _icon, _resources), (), ())
    };
    using Blueprints = std::vector<BlueprintParams>;

    /// The level is built and its first state has finished starting.
    static inline engine::Event<> _OnInitialised;
    static inline engine::Event<> _OnHelpersChanged;
    /// Ends every switch, with the state of that moment: after a switch that waits, it may be a later one.
    static inline engine::Event<EGameState> _OnGameStateChanged;

    // Start-up and saving: game_manager.cpp

    /// The scene's manager. Makes an empty one when there is none, so between scenes test _pExists first.
    static engine::Ref<GameManager> _pInstance();
    static bool _pExists() { return static_cast<bool>(_instance); }
    /// Before the first scene: from then on a game scene that has no manager ends the start, since nothing else would
    /// take it past the loading screen.
    static void StaticInit();
    static bool _pIsInitialised() { return _isInitialised; }
    /// A HomeRaft at home.
    static engine::Ref<Raft> _pRaft();
    static engine::Ref<CharacterBase> _pPlayer() { return _player; }
    static engine::Ref<engine::Camera> _pMainCamera() { return _mainCamera; }
    static SaveData& _pSaveData();
    static const BiomeParams& _pCurrentBiomeParams() { return _currentBiomeParams; }
    static int _p_CurrentRaftIndex() { return _currentRaftIndex; }
    static int GetBiomeIndex() { return _currentBiomeIndex; }
    /// How many times the player has left home; 0 on the first level.
    static int GetStage() { return _currentStage; }
    static bool IsAtHomeSafeArea() { return _currentBiomeIndex == 0; }
    static engine::Ref<DirectionArrow> GetDirectionArrow() { return _directionArrow; }
    /// Initialises every tile again.
    static void RefreshTiles();
    /// Writes the progress keys, without a flush.
    static void Save();

    static float GetGoalRewardMultiplierForRaft();
    static float GetTileCostMultiplierForRaft();
    static int GetAllowanceOfResourceForSafeHaven(EResourceType resourceType);

    // States, level changes and havens: game_manager_states.cpp

    static EGameState _pGameState() { return _gameState; }
    /// Returns at the new state's first wait. A switch to the current state does nothing.
    static void SwitchGameState(EGameState state);
    static void OnRaftMove() { SwitchGameState(EGameState::MOVE_RAFT); }
    static void OnRaftStop() {}
    static bool IsRaftMoving();
    static void TakeHelperToNextLevel();
    /// Makes level `levelIndex`, counted from 1, the one that ReloadCurrentLevel loads.
    static void SetLevelIndex(int levelIndex);
    static void ReloadCurrentLevel();

    static engine::Ref<SafeHaven> _pCurrentSafeHaven() { return _currentSafeHaven; }
    static void _pCurrentSafeHaven(engine::Ref<SafeHaven> haven) { _currentSafeHaven = haven; }
    static int _pSafeHavenSpawnCount() { return _safeHavenSpawnCount; }
    /// Which tutorial haven comes next.
    static int _pSafeHavenFtueIndex() { return _safeHavenFtueIndex; }
    static void _pSafeHavenFtueIndex(int index) { _safeHavenFtueIndex = index; }
    static bool _pBlockHavenSpawning() { return _blockHavenSpawning; }
    static void _pBlockHavenSpawning(bool block) { _blockHavenSpawning = block; }
    static void SpawnSafeHaven() { _pInstance()->SpawnHaven(); }
    static void RemoveSafeHaven();

    // Cut scenes: game_manager_cut_scenes.cpp

    static bool _pHasShownOpeningCutScene() { return _hasShownOpeningCutScene; }
    static bool _phasShownArriveAtSaveAreaCutScene() { return _hasShownArriveAtSaveAreaCutScene; }
    static bool _pHelicopterHasCrashed() { return _helicopterHasCrashed; }
    engine::Ref<Helicopter> _pHelicopter() const { return _helicopter; }
    engine::Ref<engine::Transform> _pOpenCutScenePlayerStart() const { return _openCutSceneZombieSpawnPoint; }
    /// Pops the helicopter, as somebody boards.
    void PulseHelicopter();

    // Cameras and the stick: game_manager_cameras.cpp

    static void SwitchCamera(ECamera camera);
    static void SetCameraFollowTarget();
    /// Returns to the player after `holdTime` seconds.
    static void PanFollowCameraToTarget(engine::Ref<engine::Transform> targetTrans, float holdTime);
    static void WarpCameras(engine::Vec3 delta);
    /// In a window wider than tall, the player's cameras keep the whole width of a level's raft in view.
    static void FrameRaftAcross();
    /// Ignored while another shake runs.
    static void ShakeCamera(float intensity, float duration, float frequency);
    static void FadeJoystick(float finalAlpha, float duration, bool isInteractable);
    /// The stick on the x-z plane. Each read also gives its length to the player's animator.
    static engine::Vec3 _pPlayerInputVector();

    void SetLeftForDeadCameraTarget(engine::Ref<engine::Transform> target);
    void SetLeftForDeadCameraPriority(int priority);
    void SetLeftForDeadFov(float fov, float duration);
    static bool _pHasSeenLeftForDeadCutscene() { return _hasSeenLeftForDeadCutscene; }
    static void OnSeenLeftForDeadCutscene();

    // The tile grid: game_manager_tiles.cpp

    /// Sorted by id. Empty while the level changes.
    static const Refs<Tile>& _pTiles() { return _tiles; }
    /// At +z, +x, -z and -x, with none where there is no tile. Empty while there is no grid.
    static Refs<Tile> GetTileNeighbours(engine::Ref<Tile> tile);
    /// In one row or column, at any distance.
    static bool IsAdjacentTile(engine::Ref<Tile> fromTile, engine::Ref<Tile> toTile);
    static bool GetTilePosRange(int& xPosMinOut, int& zPosMinOut, int& xPosMaxOut, int& zPosMaxOut);
    /// Row 0 is at the bow, column 0 on the left.
    static bool GetTileRowColumn(engine::Ref<Tile> tile, int& rowIdxOut, int& columnIdxOut);
    static engine::Ref<Tile> GetTileById(std::string_view id);
    static bool GetTileHasSpawnedByID(std::string_view id);
    static engine::Ref<Tile> GetNearestUnlockedTile(engine::Vec3 from);
    static engine::Vec3 GetTilesAverageCenter();
    static engine::Ref<Tile> GetRandomUnlockedTile(bool excludeRaftWheelTiles, bool excludeSosBeacon);
    /// An unlocked tile with room for a chest.
    static engine::Ref<Tile> GetRandomBlankTile();
    static int NumTilesUnlocked();

    static void SetupPurchasingForStage() { EnableAllTilesForPurchasing(); }
    static void SetupPurchasingForStageOnTileUnlock(bool /*unlockedDuringGameplay*/) { SetupPurchasingForStage(); }
    static void EnableAllTilesForPurchasing();
    static void EnableAllTilesForPurchasingOnTileUnlock(bool /*unlockedDuringGameplay*/) {
        EnableAllTilesForPurchasing();
    }
    /// Disables it on all the others.
    void EnableTilesForPurchasing(const std::vector<std::string>& ids);
    /// Puts a built blueprint in its slot's place.
    static void UpdateTileRef(engine::Ref<Tile> tileSrc, engine::Ref<Tile> tileDest, SpawnType spawnType,
                              TileType tileType);
    static void UpdateAllTileLockedVisuals();
    static void ToggleAllTileLockedVisuals(bool isShown);
    /// The cards that stand up from the tiles' panels and are drawn over the scene. They mean nothing in a cut scene.
    static void ShowTileCards(bool isShown);
    /// The states that only play a cut scene.
    static bool IsCutScene(EGameState state);
    static void ShakeTiles();
    /// The first resource that the tiles on offer need more of than is in stock; else any that a tile still costs.
    static EResourceType MostNeededResource(bool includeMetal);
    static EResourceType RandomRequiredResource(bool includeMetal);

    // Blueprints and resources: game_manager_resources.cpp

    static Blueprints& _pMovementTiles() { return _pInstance()->_movementTiles; }
    static Blueprints& _pDefenceTiles() { return _pInstance()->_defenseTiles; }
    static Blueprints& _pCollectionTiles() { return _pInstance()->_collectionTiles; }
    static int GetJetEngineMetalRequirement(bool scaleForFtue, bool bypassZephal);
    /// With `scaleForFtue`, the wood that goes with one metal.
    static int GetJetEngineWoodRequirement(bool scaleForFtue);
    static std::vector<BlueprintAttributes*> GetUnlockedWorkbenchBlueprintsForType(SpawnType spawnType);

    engine::Ref<engine::Texture> GetResourceIcon(EResourceType resourceType) const;
    engine::Ref<engine::Texture> GetCurrencyIcon(GlobalDefines::ECurrencyType currencyType) const;
    engine::Ref<engine::SceneObject> AllocateResourceFromPool(EResourceType resourceType) const;
    void ReturnResourceToPool(EResourceType resourceType, engine::Ref<engine::SceneObject> obj) const;
    /// The scrap lying on the terrain within `searchRadius`, or anywhere when that is 0.
    static Refs<engine::SceneObject> FindResourcesOnBiomeFloor(EResourceType resourceType, engine::Vec3 searchAreaPos,
                                                               float searchRadius);

    // The crew: game_manager_helpers.cpp

    /// The helpers that travel with the player, in the order they joined.
    static const Refs<CharacterBase>& _pHelpersOnRaft() { return _helpersWithPlayer; }
    /// At the player, or with an effect nearby. It is not yet on the raft or in the crew.
    engine::Ref<CharacterBase> SpawnHelper(bool spawnFX);
    void AddHelperToRaft(engine::Ref<CharacterBase> helper, bool persistent);
    /// A resident of the home raft who waits in the town hall.
    void SpawnHelperInTownHall();
    static void AddHelper(engine::Ref<CharacterBase> character);
    /// A survivor from a haven has landed on the raft.
    static void OnSaveHelper(engine::Ref<CharacterBase> helper);
    void CheatAddHelperToRaft();
    static void AddExtraHelpers(int amount);
    /// One that is roaming.
    static bool TryGetFreeHelper(engine::Ref<Helper>& helper);
    /// Those without a work tile.
    static int GetNumFreeHelpers();
    static bool IsHelperWorkingTile(engine::Ref<Tile> tile);
    /// There are more workplaces than helpers.
    static bool IsHelperRequiredOnRaft();
    static bool IsAnyOtherCharacterPoweringRaft(engine::Ref<CharacterBase> requestingCharacter);
    static bool IsAnyJetEnginePoweringRaft();
    static void HelperAssignmentChanged() { _OnHelpersChanged.Raise(); }
    engine::Ref<CharacterBase> FindInactiveHelperOnRaft() const;
    engine::Ref<CharacterBase> FindActiveHelperOnRaft() const;
    /// `layer` is an area mask. A miss logs a warning and gives the origin.
    static bool TryGetValidPositionOnNavMesh(engine::Vec3 fromPos, float maxDistance, std::uint32_t layer,
                                             engine::Vec3& validPos);

    // Offers of extra helpers and of a horde: game_manager_offers.cpp

    static void ResetExtraHelpersRVCountdown();
    static void StartSendForHelper();
    static void ResetZombieHoardeRVCountdown(bool useAlternateCountdown);
    static void StartZombieHoarde(float duration);
    static void OnZombieKilled();
    /// Counts a zombie in, and says whether it may board.
    static bool AddToZombieHoarde();
    static int _pZombieHoardeSize() { return _zombieHoardeSize; }
    static int _pCurrentZombieHoardeSize() { return _currentZombieHoardeSize; }
    static int _pZombieHoardeLeftToKill() { return _zombieHoardeLeftToKill; }
    static bool _p_ZombieHoardInProgress() { return _zombieHoardInProgress; }
    static bool _pZombieHoardForming() { return _zombieHoardInProgress; }

    // Chests: game_manager_chests.cpp

    int _pNumChestResources() const { return _numChestResources; }
    /// On a random free tile when `spawnTile` is none.
    void SpawnChest(engine::Ref<Tile> spawnTile);
    GlobalDefines::Reward GetChestReward(engine::Vec3 rewardedPos, bool isBeaconChest) const;
    void OnChestRemoved(engine::Ref<Chest> chest);

    // The game's debug pages: game_manager_debug.cpp

    /// Builds and registers the game's root debug pages; the first manager of the process does it.
    void AddDebugMenu();
    /// Shows or hides the frame-rate readout, and keeps the choice in the game record.
    static void ToggleFPSDisplay();

    /// While on, the player's hook check shows what it probes with the sphere.
    bool DebugFacingChunkEdge = false;
    engine::Ref<engine::SceneObject> _debugSphere;
    engine::Ref<engine::Renderer> _debugSphereRend;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void startInitialising() override;
    /// The first setting that the level cannot be built without and that the scene does not give, or none.
    std::optional<std::string_view> MissingSetting() const;
    static bool IsLowFidelity();
    void Load();
    void InitialiseBiomes();
    void InitialiseFog();
    void InitialiseRaft();
    /// A damaged stage can build another raft than the one whose tiles were saved. Matched by place, their states and
    /// prices would lock its wheel behind a path that it does not have, so such a raft starts anew.
    void ForgetTilesOfAnotherRaft();
    void InitialiseTiles(bool bypassHomeBaseTiles);
    void InitialiseCharacters();
    void InitialisePlayer(engine::Vec3 position, engine::Ref<engine::Transform> parent);
    void InitialiseHelpers(bool resetHelpers);
    void EnterFirstState();
    /// Finds the frame-rate readout among the children once per scene, and shows it as the saved flag says.
    void InitialiseFPSDisplay();
    void PopulateHomeRaft();
    static void CompleteInitialisation();
    void OnAppClose();

    static engine::Sequence RunSwitch(EGameState state);
    static engine::Routine EnterOpeningCutScene();
    static engine::Routine EnterResumeLevel();
    static engine::Routine EnterResumeSafeArea();
    static void EnterHelicopterRescue();
    static void EnterLoadRandomLevel();
    static void EnterLoadCurrentLevel();
    static void EnterHomeSafeArea();
    static void EnterArriveHome();
    static void EnterLeaveHome();
    static void ChooseNextLevel();
    void ReloadCurrentBiomeLevel();
    void CollectorsDeleteSavedData();
    static void ClearSceneReferences();
    static void HandOverToEmptyScene();
    static void SetGameplayModeForAnalytics();
    void SpawnHaven();
    void CreateLevelHaven();

    engine::Routine OpeningCutScene();
    engine::Routine RescueCutScene();
    engine::Routine ArriveAtSafeAreaHomeCutScene();
    engine::Routine LeaveSafeAreaHomeCutScene();
    static engine::Routine FlyAway();
    void SpawnOpeningZombies() const;
    void BringHelicopterTo(engine::Vec3 position) const;
    void SeatInHelicopter(CharacterBase& character, float offsetToLeft) const;
    void WelcomeHelpersHome();

    static void UpdateCameraShake();

    void InitaliseBlueprints();
    const ResourceParams* FindResourceParams(EResourceType resourceType) const;

    engine::Routine AddHelpersScene(int numHelpersToAdd);
    void PutToRoam(engine::Ref<CharacterBase> helper);
    /// Adds a helper as if rescued.
    void EnlistHelper(engine::Ref<CharacterBase> helper);

    void UpdateExtraHelpersCountdown();
    void UpdateZombieHoardeCountdown();
    engine::Routine ExtraHelperViaHelicopter();
    engine::Routine DismissDeliveryHelicopter();
    engine::Routine ZombieHoarde(float duration);
    static void CancelZombieHoarde();

    void UpdateRewardChest();
    void UpdateRewardWorkbenchChest();

    /// How far ahead of the raft each haven after a level's first one stands.
    float _safeHavenDist = 0;
    /// Entry 0 of these two is home.
    std::vector<BiomeParams> _biomeParams;
    std::vector<RaftParams> _raftParams;
    std::vector<ResourceParams> _resourceParams;
    Blueprints _movementTiles;
    Blueprints _defenseTiles;
    Blueprints _collectionTiles;
    float _extraHelpersCountdown = 0;
    float _zombieHoardeCountdown = 0;
    float _timeBetweenZombieHoardes = 0;
    float _chestSpawnInterval = 0;
    float _workbenchCoinChestSpawnInterval = 0;
    int _numChestResources = 0;
    engine::Ref<Chest> _chestPrefab;
    /// Stands in for the listed raft at stage 1.
    RaftParams _raftParamsFtue;
    Refs<engine::SceneObject> _safeHavensFtue;
    std::vector<float> _safeHavenDistsFtue;
    engine::Ref<engine::SceneObject> _playerPrefab;
    engine::Ref<engine::SceneObject> _helperPrefab;
    engine::Ref<Helicopter> _helicopter;
    engine::Ref<CrashedHelicopter> _crashedHelicopter;
    engine::Ref<engine::Transform> _openCutSceneZombieSpawnPoint;
    engine::Ref<engine::Light> _mainSceneLight;
    engine::Ref<DirectionArrow> _ftueArrow;
    engine::Ref<engine::SceneObject> _spawnHelperFX;
    engine::Ref<engine::VirtualCamera> _leftForDeadCamera;
    std::vector<CameraParams> _cameraParams;

    /// The shuffled order of the raft's haven templates.
    std::vector<int> _safeHavenIndexs;
    float _rewardChestSpawnTimer = 0;
    engine::Ref<Chest> _currentChest;
    /// Builds the "Levels" debug page from the biomes.
    engine::Ref<LevelSelect> _levelSelect;

    static inline engine::Ref<GameManager> _instance;
    /// The object of the frame-rate readout, a child of the manager's.
    static inline engine::Ref<engine::SceneObject> _debugFPSObj;
    static inline EGameState _gameState = EGameState::NULL_;
    static inline bool _isInitialised = false;
    /// Until then the state in memory is not the player's progress, and must not be saved over it.
    static inline bool _hasLoadedProgress = false;
    static inline Refs<Tile> _tiles;
    static inline engine::Ref<Raft> _raft;
    static inline engine::Ref<CharacterBase> _player;
    static inline Refs<CharacterBase> _helpersWithPlayer;
    static inline engine::Ref<DirectionArrow> _directionArrow;

    static inline int _currentStage = 0;
    static inline int _currentBiomeIndex = 0;
    static inline int _currentRaftIndex = 0;
    /// The order of the levels, and the place reached in each list. Home is in neither.
    static inline std::vector<int> _shuffledIndexesBiomes;
    static inline std::vector<int> _shuffledIndexesRafts;
    static inline int _currentBiomeInListIndex = 0;
    static inline int _currentRaftInListIndex = 0;
    static BiomeParams _currentBiomeParams;
    static RaftParams _currentRaftParams;

    static inline engine::Ref<SafeHaven> _currentSafeHaven;
    static inline int _currentSafeHavenIndex = 0;
    static inline int _safeHavenSpawnCount = 0;
    static inline int _safeHavenFtueIndex = 0;
    static inline bool _blockHavenSpawning = false;

    static inline bool _hasShownOpeningCutScene = false;
    static inline bool _hasShownArriveAtSaveAreaCutScene = false;
    static inline bool _helicopterHasCrashed = false;
    static inline bool _hasSeenLeftForDeadCutscene = false;
    /// The debug pages are registered once a process.
    static inline bool _hasAddedDebug = false;

    static inline engine::Ref<engine::Camera> _mainCamera;
    static inline engine::Ref<engine::CameraBrain> _brain;
    static inline engine::Ref<engine::CameraNoise> _channelPerlin;
    static inline float _shakeDuration = 0;

    static inline float _currentExtraHelpersCountdown = 0;
    static inline float _currentZombieHoardeCountdown = 0;
    static inline int _zombieHoardeSize = 0;
    static inline int _currentZombieHoardeSize = 0;
    static inline int _zombieHoardeLeftToKill = 0;
    static inline bool _zombieHoardInProgress = false;

    BOOST_DESCRIBE_CLASS(GameManager, (InitialisationObject), (DebugFacingChunkEdge, _debugSphere, _debugSphereRend),
                         (),
                         (_safeHavenDist, _biomeParams, _raftParams, _resourceParams, _movementTiles, _defenseTiles,
                          _collectionTiles, _extraHelpersCountdown, _zombieHoardeCountdown, _timeBetweenZombieHoardes,
                          _chestSpawnInterval, _workbenchCoinChestSpawnInterval, _numChestResources, _chestPrefab,
                          _raftParamsFtue, _safeHavensFtue, _safeHavenDistsFtue, _playerPrefab, _helperPrefab,
                          _helicopter, _crashedHelicopter, _openCutSceneZombieSpawnPoint, _mainSceneLight, _ftueArrow,
                          _spawnHelperFX, _leftForDeadCamera, _cameraParams))
};
