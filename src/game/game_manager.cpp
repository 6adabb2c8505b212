/*
 * Builds a level as a start-up job, runs its countdowns each frame, and writes its progress back
 * when a save is made or the app closes. The start is a chain: the loaded indexes choose biome and
 * raft, the raft brings the tiles, and the characters are placed on what stands by then. Until
 * that chain is through, `_hasLoadedProgress` keeps frames and saves away from the level's state.
 * The job stays INITIALISING after startInitialising, and CompleteInitialisation ends it and tells
 * the listeners.
 */
#include "game/game_manager.h"

#include <algorithm>
#include <unordered_set>

#include "audio/fidelity/fidelity_facade.h"
#include "audio/sound/sound_facade.h"
#include "audio/visuals/raft_motion.h"
#include "characters/helper/helper.h"
#include "characters/player/player.h"
#include "debug/diagnostics/debug_fps_display.h"
#include "debug/level_select.h"
#include "engine/assets/assets.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/lasting.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"
#include "engine/render/display/screen.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/text/string_helpers.h"
#include "engine/tween/tween.h"
#include "framework/pools/prefab_pool.h"
#include "game/save_data.h"
#include "game/saved_numbers.h"
#include "game/tuning/zephal_mapping.h"
#include "game/voyage/home_raft.h"
#include "game/world/helicopter.h"
#include "raft/economy/chest.h"
#include "raft/economy/resource_manager.h"
#include "raft/stations/town_hall.h"
#include "raft/tiles/tile.h"
#include "services/app/app_open_close_events.h"
#include "storage/first_launch_checker.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/tutorial/direction_arrow.h"
#include "ui/tutorial/ftue_controller.h"

ENGINE_REGISTER(GameManager);

using namespace GlobalDefines;
using engine::Ref;
using engine::Vec3;
using VeltoEngine::SaveData::SaveDataFacade;

GameManager::BiomeParams GameManager::_currentBiomeParams;
GameManager::RaftParams GameManager::_currentRaftParams;

namespace {

constexpr float LOW_FIDELITY_RENDER_SCALE = 0.625f;
constexpr float FIRST_HOARDE_COUNTDOWN = 24;
/// Until this tutorial stage the terrain comes in its authored order.
constexpr int FIRST_SHUFFLED_FTUE_STAGE = 2;
/// Out of sight, until the cut scene seats the player.
const Vec3 OPENING_START{0, 99, 0};
const Vec3 HOME_START{0, 0, -3 * TILE_SIZE};
const int HELPERS_ROAMING_HOME = static_cast<int>(HELPER_ROAM_HOME_RAFT_COUNT);
/// As many as roam, so that the hall can send out one after another as fast as helpers are put to work.
const int HELPERS_READY_IN_TOWN_HALL = HELPERS_ROAMING_HOME;

/// The saved order of the indexes 1 to `recordCount` - 1.
std::vector<int> LoadLevelOrder(std::string_view keyPrefix, std::string_view what, int recordCount) {
    std::vector<int> order;
    for (int i = 1; i < recordCount; ++i) {
        // Keys count from 0 but records from 1, since record 0 is home and has no place in the
        // order. With 4 records, the suffixes 0, 1 and 2 are read, with 1, 2 and 3 as their
        // defaults.
        order.push_back(GetSavedIntInRange(fmt::format("{}{}", keyPrefix, i - 1), i, 1, recordCount - 1));
        engine::LogMessage("{} LOAD {} INDEX {} = {}", GameManager::DEBUG_LOG_PREFIX, what, i, order.back());
    }
    return order;
}

void SaveLevelOrder(std::string_view keyPrefix, const std::vector<int>& order) {
    for (std::size_t i = 0; i < order.size(); ++i) SaveDataFacade::SetInt(fmt::format("{}{}", keyPrefix, i), order[i]);
}

void TopUpStock(EResourceType type, int amount) {
    // Adds just the shortfall: with 12 in stock and 30 wanted it adds 18, and with 40 in stock it
    // takes nothing away.
    const int missing = amount - ResourceManager::Count(type);
    if (missing > 0) ResourceManager::AddResource(type, missing, Vec3(0));
}

bool HasEarlierId(const Ref<Tile>& a, const Ref<Tile>& b) {
    // Has to be strict for the sort: two equal ids must both answer false.
    return engine::CompareIgnoreCase(a->_pId(), b->_pId()) < 0;
}

/// Ends the start, as a scene that cannot be built does: the game scene was written by the game, so whatever it lacks
/// is a damaged install, which the player can mend.
void QuitForMissing(std::string_view what) {
    const std::string scene = fmt::format("scenes/{}.yaml", GAME_SCENE_NAME);
    // Names the file actually found, or the relative scene path if there is none.
    const std::optional<std::filesystem::path> file = engine::FindContentFile(scene);
    const std::string mistake = fmt::format("{}: {}", file ? file->string() : scene, what);
    engine::LogError(mistake);
    engine::QuitForFailure(engine::DamagedContentReason(mistake));
}

void CheckGameSceneHasManager() {
    if (engine::ActiveSceneName() != GAME_SCENE_NAME) return;
    // Inactive objects are searched too, so a manager that is switched off does not count as
    // missing.
    if (!engine::FindInScene<GameManager>(engine::Inactive::INCLUDE)) QuitForMissing("there is no GameManager");
}

RaftMotion CurrentRaftMotion() {
    const Ref<Raft> raft = GameManager::_pRaft();
    // Without a raft the caller gets a default RaftMotion, so it can ask between levels as well.
    if (!raft) return {};
    return {raft->GetTransform(), raft->_pIsMoving(), raft->_pCurrentSpeed(), GameManager::IsAtHomeSafeArea()};
}

}  // namespace

void GameManager::ParamBase::InitialisePool(bool bypassAnyShuffling) const {
    // An entry without a pool is passed over. A pool that is already initialised keeps its order,
    // so shuffling has to be turned off before its first Initialize.
    if (!_prefabPool || _prefabPool->_pIsInitialised()) return;
    if (bypassAnyShuffling) _prefabPool->_isShuffleInstances = false;
    _prefabPool->Initialize();
}

Ref<engine::SceneObject> GameManager::ParamBase::AllocateFromPool() const {
    // Expects a pool to be set, as ReturnToPool does; InitialisePool is the one that tolerates
    // none.
    return _prefabPool->AllocateFromPool();
}

void GameManager::ParamBase::ReturnToPool(Ref<engine::SceneObject> obj) const {
    _prefabPool->ReturnToPool(obj);
}

Ref<GameManager> GameManager::_pInstance() {
    // Prefers the scene's own manager, which carries the settings. One made here has none of those
    // from the scene, which is why startInitialising checks for missing settings in the game scene
    // alone.
    if (!_instance) _instance = engine::FindInScene<GameManager>();
    if (!_instance) _instance = engine::SceneObject::Create("GameManager").AddComponent<GameManager>();
    return _instance;
}

void GameManager::StaticInit() {
    engine::OnActiveSceneChanged().Subscribe(CheckGameSceneHasManager);
}

Ref<Raft> GameManager::_pRaft() {
    // Searches again whenever the reference is empty, and can still give none, for instance before
    // InitialiseRaft has made the raft.
    if (!_raft) _raft = engine::FindInScene<Raft>();
    return _raft;
}

SaveData& GameManager::_pSaveData() {
    return engine::Lasting<SaveData>();
}

bool GameManager::IsLowFidelity() {
    // Without the facade the fidelity counts as high, and the test keeps this question from asking
    // for an instance that is not there.
    return FidelityFacade::_pExists() && FidelityFacade::_pInstance()->_pIsLowFidelity();
}

void GameManager::OnCreate() {
    // Queues this object as a start-up job and sets its state to WAITING_TO_START; the level
    // itself is built later, in startInitialising.
    InitialisationObject::OnCreate();
    if (!_instance) _instance = this;
    if (SoundFacade::_pExists()) SoundFacade::_pInstance()->PlayMusic(AUDIO_MUSC, 0, false);
    _mainCamera = engine::Camera::Main();
    if (_helicopter) _helicopter->Owner().SetActive(false);
    if (!_hasAddedDebug) {
        AddDebugMenu();
        _hasAddedDebug = true;
    }
    RaftMotion::SetSource(CurrentRaftMotion);
    VeltoEngine::AppOpenCloseEvents::_pOnAppClose().Subscribe(this, &GameManager::OnAppClose);
}

void GameManager::OnDestroy() {
    InitialisationObject::OnDestroy();
    engine::tween::KillAll();
    // From here OnFrame goes no further than the camera shake, and Save and OnAppClose do nothing,
    // until a start has loaded progress again.
    _hasLoadedProgress = false;
    // A second manager that goes must leave the references to the one in charge.
    if (_instance != this) return;
    // The game's own level changes let go of the level before its scene goes. A scene loaded past them, from the
    // debug menu's scene list, takes the level away with all of this still held: without letting go here, the next
    // start would take the stale references for its own, and the land would be laid from a pool that is gone.
    ClearSceneReferences();
}

void GameManager::OnFrame() {
    // Stands before the guard, so the shake runs on while no level is loaded.
    UpdateCameraShake();
    // What follows reads the level's state, which until then is the last level's.
    if (!_hasLoadedProgress) return;
    UpdateRewardChest();
    UpdateExtraHelpersCountdown();
    UpdateZombieHoardeCountdown();
    if (IsAtHomeSafeArea()) UpdateRewardWorkbenchChest();
}

void GameManager::startInitialising() {
    // Comes first so that Start reports success even when the method leaves early below. Left at
    // WAITING_TO_START, the job would be started again on the next pass and the level built twice.
    _currentState = InitialisationState::INITIALISING;
    // Only the game scene's own manager is set there; one made between scenes has nothing to build.
    if (const auto missing = MissingSetting(); missing && engine::ActiveSceneName() == GAME_SCENE_NAME) {
        return QuitForMissing(fmt::format("GameManager has no {}", *missing));
    }
    if (IsLowFidelity()) engine::screen::SetRenderScale(LOW_FIDELITY_RENDER_SCALE);
    InitialiseFPSDisplay();
    _directionArrow = _ftueArrow;
    // The same handler as for closing the app, so a save raised elsewhere also gathers the tiles
    // and the progress.
    SaveDataFacade::_pOnSave().Subscribe(this, &GameManager::OnAppClose);
    // Has to precede the calls below: biome, raft, the test for being at home and the cut-scene
    // flags rest on the indexes and the stage it reads.
    Load();
    engine::LogMessage("{} startInitialising", DEBUG_LOG_PREFIX);

    InitaliseBlueprints();
    InitialiseBiomes();
    InitialiseFog();
    InitialiseRaft();
    // Belongs after InitialiseRaft, because it compares the saved tiles with those now in the
    // scene, and before InitialiseTiles, so that no tile starts from another raft's entry.
    if (!IsAtHomeSafeArea()) ForgetTilesOfAnotherRaft();
    _tiles = engine::FindAllInScene<Tile>();
    // Ids that differ only in case compare as equal, and the stable sort leaves such tiles in the
    // order in which they were found.
    std::ranges::stable_sort(_tiles, HasEarlierId);
    _brain = _mainCamera->GetComponent<engine::CameraBrain>();
    InitialiseTiles(false);
    FrameRaftAcross();

    _currentExtraHelpersCountdown = _extraHelpersCountdown;
    _currentZombieHoardeCountdown = SaveDataFacade::GetFloat(SK_COUNTDOWN_ZOMBIE_HOARDE_RV, FIRST_HOARDE_COUNTDOWN);
    // Being at home or past stage 0 counts as having seen the opening, whatever the saved flag
    // says. At stage 3 with no flag saved this is true, and the level resumes.
    _hasShownOpeningCutScene =
        SaveDataFacade::GetBool(SK_SHOWN_OPENING_CUT_SCENE, false) || IsAtHomeSafeArea() || _currentStage > 0;
    // Away from home this is true, so the arrival is still to be shown only at home and with its
    // flag unset.
    _hasShownArriveAtSaveAreaCutScene =
        SaveDataFacade::GetBool(SK_SHOWN_SAFE_AREA_ARRIVING_CUT_SCENE, false) || !IsAtHomeSafeArea();
    InitialiseCharacters();
    // Set once the tiles, countdowns and characters are there. Any earlier, a save could replace
    // stored progress with values not yet loaded.
    _hasLoadedProgress = true;

    if (IsLowFidelity() && _mainSceneLight) _mainSceneLight->SetCastsShadows(false);
    EnterFirstState();
}

std::optional<std::string_view> GameManager::MissingSetting() const {
    // By their names in the scene, in the order written there, so the first missing is where a cut file stops.
    const std::pair<std::string_view, bool> settings[] = {
        {"biomeParams", !_biomeParams.empty()},
        {"raftParams", !_raftParams.empty()},
        {"raftParamsFtue", static_cast<bool>(_raftParamsFtue._raftPrefab)},
        {"resourceParams", !_resourceParams.empty()},
        {"chestPrefab", static_cast<bool>(_chestPrefab)},
        {"playerPrefab", static_cast<bool>(_playerPrefab)},
        {"helperPrefab", static_cast<bool>(_helperPrefab)},
        {"spawnHelperFX", static_cast<bool>(_spawnHelperFX)},
        {"helicopter", static_cast<bool>(_helicopter)},
        {"crashedHelicopter", static_cast<bool>(_crashedHelicopter)},
        {"openCutSceneZombieSpawnPoint", static_cast<bool>(_openCutSceneZombieSpawnPoint)},
        {"ftueArrow", static_cast<bool>(_ftueArrow)},
        {"leftForDeadCamera", static_cast<bool>(_leftForDeadCamera)},
    };
    for (const auto& [name, isGiven] : settings) {
        // The name views a string literal, so it stays valid after the array is gone.
        if (!isGiven) return name;
    }
    return std::nullopt;
}

void GameManager::InitialiseFPSDisplay() {
    if (!_debugFPSObj) {
        // Searches inactive children too, because the display may be switched off, as the setting
        // applied below can do.
        const auto display = GetComponentInChildren<DebugFPSDisplay>(engine::Inactive::INCLUDE);
        if (display) _debugFPSObj = display->Owner();
    }
    if (_debugFPSObj) _debugFPSObj->SetActive(_pSaveData()._data._showFPS);
}

void GameManager::Load() {
    // With the flag already set, the indexes and the stage held in memory stand and are not read
    // again. Until then each call reads them from the save.
    if (_hasSeenLeftForDeadCutscene) return;
    _hasSeenLeftForDeadCutscene = SaveDataFacade::GetBool(SK_SEEN_LEFT_FOR_DEAD_CUTSCENE, false);
    // Without a save the game begins at record 1 of both lists, the first after home.
    _currentBiomeIndex = SaveDataFacade::GetInt(SK_CURRENT_BIOME, 1);
    _currentRaftIndex = SaveDataFacade::GetInt(SK_CURRENT_RAFT, 1);
    _currentStage = GetSavedIntHeldInRange(SK_CURRENT_STAGE, 0, 0, MAX_SAVED_STAGE);
    // The order lists leave out record 0, so they are one shorter than the records and their last
    // position is the size less 2. With 5 biomes the order has 4 entries, at positions 0 to 3.
    _currentBiomeInListIndex = GetSavedIntInRange(SK_CURRENT_BIOME_LIST_INDEX, 0, 0, std::ssize(_biomeParams) - 2);
    _currentRaftInListIndex = GetSavedIntInRange(SK_CURRENT_RAFT_LIST_INDEX, 0, 0, std::ssize(_raftParams) - 2);

    int& rateMyAppLevel = _pSaveData()._data._rateMyAppLevel;
    // 0 stands for not yet chosen, so a level picked earlier is kept.
    if (rateMyAppLevel != 0) return;
    const ZephalMapping& tuning = ZephalMapping::Get();
    // A first launch takes its delay as the level itself; otherwise the delay counts from the
    // current stage. At stage 7 with a session delay of 3 the level becomes 10.
    rateMyAppLevel = VeltoEngine::FirstLaunchChecker::_pIsFirstLaunch()
                         ? tuning.Rating_Launch_First_Level_Delay
                         : _currentStage + tuning.Rating_Session_First_Level_Delay;
}

void GameManager::InitialiseBiomes() {
    // An order already in memory is kept, as it may have changed since it was last saved.
    if (_shuffledIndexesBiomes.empty()) {
        engine::LogMessage("{} build indexes", DEBUG_LOG_PREFIX);
        _shuffledIndexesBiomes = LoadLevelOrder(SK_PREFIX_LEVEL_BIOME, "BIOME", std::ssize(_biomeParams));
    }
    const bool keepsOrder = FtueController::GetFtueStage() < FIRST_SHUFFLED_FTUE_STAGE;
    // True at tutorial stages 0 and 1, where the biome pools lose their shuffling. The resource
    // pools below keep their own setting at any stage.
    for (const BiomeParams& biome : _biomeParams) biome.InitialisePool(keepsOrder);
    for (const ResourceParams& resource : _resourceParams) resource.InitialisePool(false);

    // The home raft anywhere but at home, or another raft there, would save its tiles over the wrong list.
    const bool isLevel = _currentBiomeIndex > 0 && _currentBiomeIndex < std::ssize(_biomeParams) &&
                         _currentRaftIndex > 0 && _currentRaftIndex < std::ssize(_raftParams);
    // Two kinds of pair are accepted: both indexes 0, which is home, or both within 1 and the last
    // record. Biome 2 with raft 0 is neither, so both go to 0 and the player starts at home.
    if (!isLevel && (_currentBiomeIndex != 0 || _currentRaftIndex != 0)) {
        engine::LogError("{} currentIndexBiome out of range! Setting to 0", DEBUG_LOG_PREFIX);
        _currentBiomeIndex = 0;
        _currentRaftIndex = 0;
    }

    if (_biomeParams.empty()) {
        engine::LogError("{} biomeParams missing!", DEBUG_LOG_PREFIX);
        return;
    }
    // In range by now: a level's index was checked above, and the reset gives 0, which a list that
    // is not empty has.
    _currentBiomeParams = _biomeParams[_currentBiomeIndex];
    if (!_levelSelect) {
        _levelSelect = engine::FindInScene<LevelSelect>(engine::Inactive::INCLUDE);
        if (_levelSelect) _levelSelect->Init(_biomeParams);
    }
}

void GameManager::InitialiseFog() {
    // Background and fog share one colour, so that distant things fade into the background without
    // an edge.
    _mainCamera->SetClearColor(_currentBiomeParams._fogColour);
    engine::SceneFog().color = _currentBiomeParams._fogColour;
}

void GameManager::InitialiseRaft() {
    if (_shuffledIndexesRafts.empty()) {
        _shuffledIndexesRafts = LoadLevelOrder(SK_PREFIX_LEVEL_RAFT, "RAFT", std::ssize(_raftParams));
    }
    if (!IsAtHomeSafeArea() && _currentStage == 1) {
        // This level teaches blueprints, so it starts with the price of the first one.
        TopUpStock(EResourceType::METAL, GetJetEngineMetalRequirement(true, false));
        TopUpStock(EResourceType::WOOD, GetJetEngineWoodRequirement(true));
        // Stands in for the raft that the index names, while the index itself stays as it was.
        _currentRaftParams = _raftParamsFtue;
    } else {
        // InitialiseBiomes has checked the index against this list. For an empty list, where 0
        // passes as home, `at` throws.
        _currentRaftParams = _raftParams.at(_currentRaftIndex);
        _safeHavenIndexs.clear();
    }

    const Ref<engine::SceneObject> prefab = _currentRaftParams._raftPrefab;
    if (!prefab) {
        engine::LogError("{} raft prefab not found", DEBUG_LOG_PREFIX);
        // Leaves `_raft` as it was.
        return;
    }
    const auto raft = engine::Instantiate(*prefab, {.position = Vec3(0), .rotation = engine::Quat()});
    // Gives the copy the prefab's plain name, which the warning about saved tiles prints.
    raft->SetName(prefab->Name());
    _raft = raft->GetComponent<Raft>();
}

void GameManager::ForgetTilesOfAnotherRaft() {
    std::vector<SaveData::TileSaveData>& saved = _pSaveData()._data._levelTileSaveData;
    std::unordered_set<std::string> keys;
    for (const Ref<Tile>& tile : engine::FindAllInScene<Tile>(engine::Inactive::INCLUDE))
        keys.insert(Tile::SaveKeyAt(tile->GetTransform().Position()));
    // A single entry whose position has no tile condemns the whole list, since it shows that
    // another raft was saved. An empty list passes and stays empty without a warning. Inactive
    // tiles were gathered as well, so a hidden one does not make its entry look foreign.
    if (std::ranges::all_of(saved,
                            [&keys](const SaveData::TileSaveData& entry) { return keys.contains(entry._saveKey); }))
        return;
    engine::LogWarning("{} The saved tiles were not written on {}; it starts anew", DEBUG_LOG_PREFIX,
                       _raft ? _raft->Name() : "the raft");
    saved.clear();
}

void GameManager::RefreshTiles() {
    // Passing true leaves out the raft's own Initialise, and with it the second round over the
    // tiles that the home raft calls for.
    _pInstance()->InitialiseTiles(true);
}

void GameManager::InitialiseTiles(bool bypassHomeBaseTiles) {
    if (_tiles.empty()) return;
    // By index, because a slot that was built on puts its blueprint in its own place.
    const auto initialiseEach = [] {
        // The copied reference still names the old tile if its slot is replaced during the call,
        // and the size is read anew at each step in case the list changes.
        for (std::size_t i = 0; i < _tiles.size(); ++i) Ref<Tile>(_tiles[i])->Initialise(true, true);
    };
    initialiseEach();
    if (const Ref<Raft> raft = _pRaft(); raft && !bypassHomeBaseTiles) {
        raft->Initialise();
        // The home raft has just set its level locks.
        if (raft.As<HomeRaft>()) initialiseEach();
    }
    engine::LogMessage("{} Initialise ALL tiles, bypass HomeBase Tiles:{}", DEBUG_LOG_PREFIX, bypassHomeBaseTiles);
    // Comes last, when both rounds are done and the locks are settled.
    UpdateAllTileLockedVisuals();
}

void GameManager::InitialiseCharacters() {
    if (_hasShownOpeningCutScene) {
        InitialisePlayer(IsAtHomeSafeArea() ? HOME_START : Vec3(0), _raft->GetTransform());
    } else {
        // The cut scene opens at the crashed helicopter, so the player hangs from it; without one
        // the player has no parent.
        InitialisePlayer(OPENING_START, _crashedHelicopter ? &_crashedHelicopter->GetTransform() : nullptr);
    }
    SetCameraFollowTarget();
    // The helpers are reset for a return to home, but not for the arrival, which still needs those
    // who came along.
    InitialiseHelpers(IsAtHomeSafeArea() && _hasShownArriveAtSaveAreaCutScene);
}

void GameManager::InitialisePlayer(Vec3 position, Ref<engine::Transform> parent) {
    const engine::Placement placement{.position = position, .rotation = engine::Quat()};
    _player = engine::Instantiate(*_playerPrefab, placement)->GetComponent<Player>();
    // Only now, or the player would take on the helicopter's scale.
    _player->GetTransform().SetParent(parent);
    if (_directionArrow) {
        _directionArrow->Hide();
    } else {
        engine::LogError("_directionArrow not found in InitialisePlayer:");
    }
}

void GameManager::InitialiseHelpers(bool resetHelpers) {
    _helpersWithPlayer.clear();
    if (resetHelpers) {
        _raft->_helpersTakenToNextLevelCount = 0;
        // With both saved numbers at 0 the count comes to 0 and nobody is spawned here;
        // PopulateHomeRaft then makes the residents.
        SaveDataFacade::SetInt(SK_NUM_HELPERS_TAKEN_NEXT_LEVEL, 0);
        SaveDataFacade::SetInt(SK_NUM_HELPERS_WITH_PLAYER, 0);
    }
    // Those taken from home are counted among those with the player, except right after leaving it.
    const int count =
        std::max(GetSavedCrewCount(SK_NUM_HELPERS_WITH_PLAYER), GetSavedCrewCount(SK_NUM_HELPERS_TAKEN_NEXT_LEVEL));
    // The larger number is used, not the sum, so nobody is counted twice: 3 with the player, 2 of
    // them from home, make 3. Right after leaving home, 0 and 2 make 2.
    for (int i = 0; i < count; ++i) _helpersWithPlayer.push_back(SpawnHelper(false));
}

void GameManager::EnterFirstState() {
    if (!_hasShownOpeningCutScene) {
        // Cannot be reached at home, where startInitialising counts the opening as shown.
        SwitchGameState(EGameState::OPENING_CUTSCENE);
    } else if (!IsAtHomeSafeArea()) {
        SwitchGameState(EGameState::RESUME_LEVEL);
    } else if (_hasShownArriveAtSaveAreaCutScene) {
        // The residents are made before the state is entered, so that it finds them on the raft.
        PopulateHomeRaft();
        SwitchGameState(EGameState::RESUME_SAFE_AREA);
    } else {
        SwitchGameState(EGameState::HELICOPTER_ARRIVE_HOME_SAFE_AREA);
    }
}

void GameManager::PopulateHomeRaft() {
    // Floored at 0 in case more were taken than the raft counts. If 10 may roam, 30 at home less 4
    // taken leave 26 residents: 10 roam, 16 are indoors, 10 of those are made in the hall, and it
    // keeps the other 6 as a number.
    const int residents = std::max(0, _raft->_helpersAtHomeRaftCount - _raft->_helpersTakenToNextLevelCount);
    const int roaming = std::min(residents, HELPERS_ROAMING_HOME);
    for (int i = 0; i < roaming; ++i) {
        const Ref<Helper> helper = SpawnHelper(false).As<Helper>();
        helper->VisitTownHall();
        AddHelperToRaft(helper, false);
        helper->TryStartBehaviour(BehaviourBase::EBehaviour::HELPER_MOVE_ON_RAFT);
    }
    // Those indoors are seen only as they come out, so a long-time player's town is not made one by one.
    const int indoors = residents - roaming;
    _raft->_helpersRoamingHomeRaftCount -= indoors;
    const int madeIndoors = std::min(indoors, HELPERS_READY_IN_TOWN_HALL);
    for (int i = 0; i < madeIndoors; ++i) SpawnHelperInTownHall();
    if (const Ref<HomeRaft> home = _raft.As<HomeRaft>(); home && home->_pTownHall()) {
        home->_pTownHall()->KeepIndoors(indoors - madeIndoors);
    }
}

void GameManager::CompleteInitialisation() {
    if (_player && SoundFacade::_pExists()) SoundFacade::MakeAudioListenerTrackTransform(_player->GetTransform());
    // Ends the start-up job, since the manager of jobs reads this state through _pIsFinished.
    // Goals are set up and the flag is raised before the event, so its listeners find both in
    // place.
    _instance->_currentState = InitialisationState::FINISHED;
    _isInitialised = true;
    if (!IsAtHomeSafeArea()) _raft->SetupGoals();
    _OnInitialised.Raise();
}

void GameManager::Save() {
    // Before a start has loaded progress, the members do not hold this level's values and would
    // overwrite the stored ones.
    if (!_hasLoadedProgress) return;
    const int helpersTaken = _pRaft()->_helpersTakenToNextLevelCount;
    SaveDataFacade::SetInt(SK_NUM_HELPERS_TAKEN_NEXT_LEVEL, helpersTaken);
    engine::LogMessage("[SET] _helpersTakenToNextLevelCount:{}", helpersTaken);
    // A start makes no more than this many, and would take more for damage.
    SaveDataFacade::SetInt(SK_NUM_HELPERS_WITH_PLAYER, std::min<int>(std::ssize(_helpersWithPlayer), MAX_SAVED_CREW));
    SaveDataFacade::SetInt(SK_CURRENT_BIOME, _currentBiomeIndex);
    SaveDataFacade::SetInt(SK_CURRENT_BIOME_LIST_INDEX, _currentBiomeInListIndex);
    SaveDataFacade::SetInt(SK_CURRENT_RAFT, _currentRaftIndex);
    SaveDataFacade::SetInt(SK_CURRENT_RAFT_LIST_INDEX, _currentRaftInListIndex);
    SaveDataFacade::SetInt(SK_CURRENT_STAGE, _currentStage);
    // The countdowns are saved as they stand; the next start reads the hoard's back and falls back
    // on the first countdown if none was saved.
    SaveDataFacade::SetFloat(SK_COUNTDOWN_EXTRA_HELPERS_RV, _currentExtraHelpersCountdown);
    SaveDataFacade::SetFloat(SK_COUNTDOWN_ZOMBIE_HOARDE_RV, _currentZombieHoardeCountdown);
    // An order changes only when its list starts over.
    if (_currentRaftInListIndex == 0) SaveLevelOrder(SK_PREFIX_LEVEL_RAFT, _shuffledIndexesRafts);
    if (_currentBiomeInListIndex == 0) SaveLevelOrder(SK_PREFIX_LEVEL_BIOME, _shuffledIndexesBiomes);
}

void GameManager::OnAppClose() {
    if (!_hasLoadedProgress) return;
    // An empty list would wipe the saved tiles, so the stored ones are left as they are.
    if (!_tiles.empty()) {
        // Not IsAtHomeSafeArea alone: that is already true while a finished level is being left.
        if (_pRaft().As<HomeRaft>()) {
            _pSaveData().SetSafeAreaTileData(_tiles);
        } else {
            _pSaveData().SetLevelTileData(_tiles);
        }
    }
    // Runs after the tiles are stored, so that tiles and indexes describe the same moment.
    Save();
}
