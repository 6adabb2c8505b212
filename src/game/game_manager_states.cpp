/*
 * Moves the game between its states and does the loading, saving and safe-haven work that goes
 * with them. SwitchGameState stores the new state, then RunSwitch carries out the matching Enter
 * method and raises the change signal once that method has finished, so an entry that waits delays
 * the signal. Each level load runs the same way: stop play, delete station saves, clear the scene
 * references, save and load the empty scene. The stage and the chosen biome and raft survive that
 * step; the references to tiles, raft and player do not.
 */
#include <numeric>

#include "characters/character_base.h"
#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"
#include "engine/scene/scene.h"
#include "framework/scenes/default_scene_loader.h"
#include "framework/update_manager.h"
#include "game/game_manager.h"
#include "game/hud_cues.h"
#include "game/save_data.h"
#include "game/saved_numbers.h"
#include "game/voyage/raft.h"
#include "game/world/safe_haven.h"
#include "raft/stations/claw.h"
#include "raft/stations/magnet.h"
#include "raft/stations/sos_beacon.h"
#include "raft/stations/traps.h"
#include "raft/tiles/tile.h"
#include "services/ads/project_ad_facade.h"
#include "services/analytics/project_analytics_facade.h"
#include "storage/first_launch_checker.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/tutorial/ftue_controller.h"
#include "utilities/collection_extensions.h"
#include "utilities/math_helper.h"

using engine::Ref;
using engine::Routine;
using engine::Seconds;
using VeltoEngine::SaveData::SaveDataFacade;
using EBehaviour = BehaviourBase::EBehaviour;

namespace {

// How long each start stays hidden while the level settles.
constexpr float OPENING_SETTLE_SECONDS = 1.5f;
constexpr float LEVEL_SETTLE_SECONDS = 2.5f;
constexpr float HOME_SETTLE_SECONDS = 1.5f;
// Counted from the end of HOME_SETTLE_SECONDS, so the HUD comes 3 seconds after the start.
constexpr float HOME_HUD_DELAY = 1.5f;
constexpr float FIRST_HAVEN_DISTANCE = 60;

/// Steps to the next entry, and shuffles the list when it has been played through.
int NextInOrder(std::vector<int>& order, int& position, std::string_view shuffleNotice) {
    // With 5 entries, position 4 steps to 5 and goes back to 0, and the list is reordered before
    // its first entry is read.
    if (++position >= std::ssize(order)) {
        position = 0;
        engine::LogMessage("{}{}", GameManager::DEBUG_LOG_PREFIX, shuffleNotice);
        IListExtensions::PartialShuffle(order);
    }
    return order.empty() ? 0 : order[position];
}

void StopPlay() {
    ProjectAdFacade::CheckActivateInterstitials();
    // Done before ClearSceneReferences, so no registered update finds the raft or player gone.
    UpdateManager::RemoveAllUpdates();
}

void ReloadTiles() {
    // Loops over a copy, so a Load that changes the tile list cannot upset the loop.
    for (const Ref<Tile>& tile : GameManager::Refs<Tile>(GameManager::_pTiles())) tile->Load();
}

}  // namespace

void GameManager::SwitchGameState(EGameState state) {
    if (state == _gameState) return;
    engine::LogMessage("{}SwitchGameState: {} --> {}", DEBUG_LOG_PREFIX, engine::ToText(_gameState),
                       engine::ToText(state));
    // Stored before the entry work, so code that asks for the state already sees the new one:
    // DismissDeliveryHelicopter, for one, gives way once HELICOPTER_RESCUE is set.
    _gameState = state;
    ShowTileCards(!IsCutScene(state));
    // Not awaited: the caller goes on while an entry with waits is still running.
    RunSwitch(state);
}

bool GameManager::IsCutScene(EGameState state) {
    using enum EGameState;
    return state == OPENING_CUTSCENE || state == HELICOPTER_RESCUE || state == HELICOPTER_ARRIVE_HOME_SAFE_AREA ||
           state == HELICOPTER_LEAVE_HOME_SAFE_AREA;
}

engine::Sequence GameManager::RunSwitch(EGameState state) {
    switch (state) {
        case EGameState::OPENING_CUTSCENE: co_await EnterOpeningCutScene(); break;
        case EGameState::RESUME_LEVEL: co_await EnterResumeLevel(); break;
        case EGameState::RESUME_SAFE_AREA: co_await EnterResumeSafeArea(); break;
        case EGameState::SAFE_HAVEN: _raft->Stop(); break;
        case EGameState::HELICOPTER_RESCUE: EnterHelicopterRescue(); break;
        case EGameState::LOAD_RANDOM_LEVEL: EnterLoadRandomLevel(); break;
        case EGameState::LOAD_CURRENT_LEVEL: EnterLoadCurrentLevel(); break;
        case EGameState::HOME_SAFE_AREA: EnterHomeSafeArea(); break;
        case EGameState::HELICOPTER_ARRIVE_HOME_SAFE_AREA: EnterArriveHome(); break;
        case EGameState::HELICOPTER_LEAVE_HOME_SAFE_AREA: EnterLeaveHome(); break;
        case EGameState::NULL_:
        case EGameState::MOVE_RAFT:
        case EGameState::LOAD_NEXT_LEVEL: break;
    }
    SetGameplayModeForAnalytics();
    // Sends the current state, not the one this run began with. EnterResumeLevel has already moved
    // on to MOVE_RAFT, so listeners get that or whatever followed it.
    _OnGameStateChanged.Raise(_gameState);
}

Routine GameManager::EnterOpeningCutScene() {
    // Kept across the wait, after which it tells whether the manager is still there.
    const Ref<GameManager> manager = _instance;
    if (_raft) _raft->ToggleInitialResources(true);
    // Stage 0 is reported here and only on a first launch; later stages are reported by
    // EnterLoadRandomLevel.
    if (_currentStage == 0 && VeltoEngine::FirstLaunchChecker::_pIsFirstLaunch()) {
        ProjectAnalyticsFacade::OnStageStart(0);
    }
    ProjectAnalyticsFacade::OnOpeningCutsceneStart();
    // The cut scene runs on beside this routine, which waits only long enough to lift the black
    // screen.
    manager->StartRoutine(manager->OpeningCutScene());

    co_await Seconds(OPENING_SETTLE_SECONDS);
    if (!manager) co_return;
    hud_cues::ClearBlack();
    hud_cues::EndLoading();
    CompleteInitialisation();
}

Routine GameManager::EnterResumeLevel() {
    const Ref<GameManager> manager = _instance;
    engine::LogMessage("{} RESUME LEVEL: {}", DEBUG_LOG_PREFIX, _currentStage);
    engine::LogMessage("{} RESUME BIOME: {}", DEBUG_LOG_PREFIX, _currentBiomeIndex);
    engine::LogMessage("{} RESUME RAFT: {}", DEBUG_LOG_PREFIX, _currentRaftIndex);
    if (_raft) _raft->ToggleInitialResources(false);
    if (_player) _player->TryStartBehaviour(EBehaviour::PLAYER_MOVE_ON_RAFT);
    for (const Ref<CharacterBase>& helper : _helpersWithPlayer) manager->PutToRoam(helper);
    SwitchCamera(ECamera::FOLLOW);
    // The voyage is under way before the wait, so raft, camera and haven are in place when the HUD
    // appears.
    SwitchGameState(EGameState::MOVE_RAFT);
    SpawnSafeHaven();

    co_await Seconds(LEVEL_SETTLE_SECONDS);
    hud_cues::ShowHud();
    if (manager) hud_cues::OpenGoalsBar();
    FadeJoystick(1, 0, true);
    if (!manager) {
        hud_cues::ClearBlack();
    } else if (!_isInitialised) {
        // Needed once per scene; ClearSceneReferences lowers the flag for the next one.
        CompleteInitialisation();
    }
}

Routine GameManager::EnterResumeSafeArea() {
    const Ref<GameManager> manager = _instance;
    ReloadTiles();
    if (_player) _player->TryStartBehaviour(EBehaviour::PLAYER_MOVE_ON_RAFT);
    SwitchCamera(ECamera::FOLLOW);
    hud_cues::ClearBlack();

    co_await Seconds(HOME_SETTLE_SECONDS);
    if (!manager) co_return;
    hud_cues::EndLoading();
    if (!_isInitialised) CompleteInitialisation();

    co_await Seconds(HOME_HUD_DELAY);
    hud_cues::ShowHud();
    FadeJoystick(1, 0, true);
}

void GameManager::EnterHelicopterRescue() {
    ProjectAnalyticsFacade::OnHelicopterSummoned();
    _raft->Stop();
    // Ends the loops of a running ZombieHoarde, so the fight does not go on into the rescue.
    CancelZombieHoarde();
    _instance->StartRoutine(_instance->RescueCutScene());
}

void GameManager::EnterLoadRandomLevel() {
    StopPlay();
    hud_cues::SetBlack();
    // Stage and level are settled before HandOverToEmptyScene, so that its Save comes after them.
    _currentStage = MathHelper::AddToCount(_currentStage, 1, MAX_SAVED_STAGE);
    _instance->CollectorsDeleteSavedData();
    ChooseNextLevel();
    ClearSceneReferences();
    HandOverToEmptyScene();
    ProjectAnalyticsFacade::OnStageStart(_currentStage);
}

void GameManager::ChooseNextLevel() {
    engine::LogMessage("{} LOAD LEVEL: {} _currentBiomeInListIndex:{}", DEBUG_LOG_PREFIX, _currentStage,
                       _currentBiomeInListIndex + 1);
    // Biomes and rafts each keep their own position. With 3 biomes and 5 rafts, one list is
    // reordered every 3 levels and the other every 5, so the pairs vary.
    _currentBiomeIndex = NextInOrder(_shuffledIndexesBiomes, _currentBiomeInListIndex, " SHUFFLE BIOMES");
    engine::LogMessage("{} LOAD BIOME LEVEL: {}", DEBUG_LOG_PREFIX, _currentBiomeIndex);
    _currentRaftIndex = NextInOrder(_shuffledIndexesRafts, _currentRaftInListIndex, "SHUFFLE RAFTS");
    engine::LogMessage("{} LOAD RAFT LEVEL: {}", DEBUG_LOG_PREFIX, _currentRaftIndex);
}

void GameManager::EnterLoadCurrentLevel() {
    StopPlay();
    CancelZombieHoarde();
    _instance->CollectorsDeleteSavedData();
    ClearSceneReferences();
    HandOverToEmptyScene();
    hud_cues::EndLevelBar();
    hud_cues::ShowHud();
}

void GameManager::EnterHomeSafeArea() {
    // The list positions stay as they are, so ChooseNextLevel goes on from there after the stay at
    // home.
    _currentBiomeIndex = 0;
    _currentRaftIndex = 0;
    Save();
    engine::LogMessage("{} COMPLETE LEVEL: {}", DEBUG_LOG_PREFIX, _currentStage + 1);
    ProjectAnalyticsFacade::OnStageComplete(_currentStage);
    SaveDataFacade::DeleteKey(SK_SHOWN_SAFE_AREA_ARRIVING_CUT_SCENE);
    SaveDataFacade::Save();
    _instance->ReloadCurrentBiomeLevel();
}

void GameManager::ReloadCurrentBiomeLevel() {
    StopPlay();
    if (IsAtHomeSafeArea()) ReloadTiles();
    CollectorsDeleteSavedData();
    if (const auto beacon = engine::FindInScene<SosBeacon>()) {
        beacon->SwitchState(SosBeacon::EState::INIT);
        if (beacon->GetComponent<Tile>()) beacon->DeleteSaveData();
    }
    ClearSceneReferences();
    // Makes SpawnHaven use FIRST_HAVEN_DISTANCE again.
    _safeHavenSpawnCount = 0;
    engine::LogMessage("{} LOAD_CURRENT_LEVEL {}", DEBUG_LOG_PREFIX, _currentBiomeIndex);
    HandOverToEmptyScene();
}

void GameManager::EnterArriveHome() {
    Raft::ResetGoals();
    _pSaveData().ClearLevelTileData();
    // Comes before the new routine is started, which it would otherwise stop as well.
    _instance->StopAllRoutines();
    _instance->StartRoutine(_instance->ArriveAtSafeAreaHomeCutScene());
}

void GameManager::EnterLeaveHome() {
    _pSaveData().SetSafeAreaTileData(_tiles);
    _instance->StopAllRoutines();
    _instance->StartRoutine(_instance->LeaveSafeAreaHomeCutScene());
}

void GameManager::CollectorsDeleteSavedData() {
    // Searches the live scene, so it must run before the empty scene is loaded.
    for (const Ref<Claw>& claw : engine::FindAllInScene<Claw>()) claw->DeleteSaveData();
    for (const Ref<Magnet>& magnet : engine::FindAllInScene<Magnet>()) magnet->DeleteSaveData();
    for (const Ref<Trap>& trap : engine::FindAllInScene<Trap>()) trap->DeleteSaveData();
}

void GameManager::ClearSceneReferences() {
    // Nothing is destroyed here; the references are dropped because the scene load is about to
    // remove the objects.
    _tiles.clear();
    _currentSafeHaven = nullptr;
    _raft = nullptr;
    _player = nullptr;
    _isInitialised = false;
    _shakeDuration = 0;
}

void GameManager::HandOverToEmptyScene() {
    Save();
    SaveDataFacade::DeleteKey(SK_SHOWN_OPENING_CUT_SCENE);
    SaveDataFacade::Save();
    hud_cues::EndGoalsBar();
    // Asynchronous, so what follows here and in the callers runs before the new scene is up.
    DefaultSceneLoader::LoadLevel(GlobalDefines::EMPTY_SCENE_NAME, /*isAsync=*/true, /*isAdditive=*/false,
                                  /*isReload=*/true);
    SetupPurchasingForStage();
}

void GameManager::SetGameplayModeForAnalytics() {
    if (IsAtHomeSafeArea() || _gameState == EGameState::HELICOPTER_ARRIVE_HOME_SAFE_AREA) {
        ProjectAnalyticsFacade::SetInMetaGameplay();
    } else {
        ProjectAnalyticsFacade::SetInLevelGameplay();
    }
}

bool GameManager::IsRaftMoving() {
    return _raft && _raft->_pIsMoving();
}

void GameManager::TakeHelperToNextLevel() {
    _raft->_helpersTakenToNextLevelCount = 1;
    if (const Ref<CharacterBase> helper = _instance->FindActiveHelperOnRaft()) {
        // First, since that is who boards: those who arrived with the player are still listed, wherever they are now.
        _helpersWithPlayer.insert(_helpersWithPlayer.begin(), helper);
        Save();
    } else {
        engine::LogError("{} TakeHelperToNextLevel: FindHelperToTakeFromRaft = NULL ", DEBUG_LOG_PREFIX);
    }
    // An earlier helper may still be listed, in which case only the first error is logged.
    if (_helpersWithPlayer.empty()) {
        engine::LogError("{} TakeHelperToNextLevel: NO REFERENCE / EMPTY _helpersWithPlayer ", DEBUG_LOG_PREFIX);
    }
}

void GameManager::SetLevelIndex(int levelIndex) {
    _currentStage = levelIndex - 1;
    // levelIndex counts from 1 and must be at least that, and neither list may be empty. Level 8
    // is stage 7: with 5 biomes and 3 rafts the positions are 2 and 1.
    _currentBiomeInListIndex = _currentStage % std::ssize(_shuffledIndexesBiomes);
    _currentRaftInListIndex = _currentStage % std::ssize(_shuffledIndexesRafts);
    _currentBiomeIndex = _shuffledIndexesBiomes.at(_currentBiomeInListIndex);
    _currentRaftIndex = _shuffledIndexesRafts.at(_currentRaftInListIndex);
    engine::LogMessage("{}SetLevelIndex:{} StageIndex:{} _currentRaftInListIndex:{} _currentBiomeInListIndex:{}",
                       DEBUG_LOG_PREFIX, levelIndex, _currentStage, _currentRaftInListIndex, _currentBiomeInListIndex);
    Save();
}

void GameManager::ReloadCurrentLevel() {
    hud_cues::SetBlack();
    if (const auto tutorial = engine::FindInScene<FtueController>()) tutorial->SkipToLastStageOfFTUE();
    SwitchGameState(EGameState::LOAD_CURRENT_LEVEL);
}

void GameManager::SpawnHaven() {
    if (_blockHavenSpawning) return;
    float distance = 0;
    // The tutorial's prefabs and distances are two lists read with one index, so their entries
    // have to match up.
    if (FtueController::_pIsFtueActive() && _currentStage == 0) {
        _currentSafeHaven = engine::Instantiate(*_safeHavensFtue.at(_safeHavenFtueIndex))->GetComponent<SafeHaven>();
        distance = _safeHavenDistsFtue.at(_safeHavenFtueIndex);
    } else {
        CreateLevelHaven();
        distance = _safeHavenSpawnCount == 0 ? FIRST_HAVEN_DISTANCE : _safeHavenDist;
    }
    if (!_currentSafeHaven) return;

    const bool forceFtueArrows = FtueController::ShouldShowFtueArrows(true);
    ++_safeHavenSpawnCount;
    // With 4 indexes, the count reaching 4 ends a round: the list is reordered and the next haven
    // takes slot 4 % 4 = 0.
    if (!_safeHavenIndexs.empty() && _safeHavenSpawnCount % std::ssize(_safeHavenIndexs) == 0) {
        Extensions::Shuffle(_safeHavenIndexs);
    }
    // Measured along z from the raft: with the raft at 200, the first haven outside the tutorial
    // stands at 260.
    _currentSafeHaven->OnSpawn(_pRaft()->GetTransform().Position().z + distance, forceFtueArrows);
}

void GameManager::CreateLevelHaven() {
    const Refs<engine::SceneObject>& prefabs = _currentRaftParams._safeHavenPrefabs;
    if (prefabs.empty()) return;
    if (_safeHavenIndexs.empty()) {
        _safeHavenIndexs.resize(prefabs.size());
        std::iota(_safeHavenIndexs.begin(), _safeHavenIndexs.end(), 0);
        Extensions::Shuffle(_safeHavenIndexs);
    }
    // Walks the shuffled list in turn: after 6 havens, 4 prefabs give slot 2.
    _currentSafeHavenIndex = _safeHavenIndexs[_safeHavenSpawnCount % prefabs.size()];
    _currentSafeHaven = engine::Instantiate(*prefabs[_currentSafeHavenIndex])->GetComponent<SafeHaven>();
}

void GameManager::RemoveSafeHaven() {
    if (!_currentSafeHaven) return;
    // The pickups go back first, so that they are not lost with the haven.
    _currentSafeHaven->ReturnPickupsToPools();
    engine::Destroy(_currentSafeHaven->Owner());
    _currentSafeHaven = nullptr;
}
