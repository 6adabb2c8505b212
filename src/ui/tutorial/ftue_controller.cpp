// The tutorial's state and its markers. The scripts have files of their own.
#include "ui/tutorial/ftue_controller.h"

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "game/save_data.h"
#include "game/saved_numbers.h"
#include "game/voyage/raft.h"
#include "raft/stations/sos_beacon.h"
#include "raft/tiles/tile.h"
#include "services/ads/project_ad_facade.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/tutorial/direction_arrow.h"
#include "ui/tutorial/script_waits.h"

using engine::Ref;
using engine::Vec3;
using VeltoEngine::SaveData::SaveDataFacade;
using namespace tutorial;

namespace {

bool IsListed(const Tile& tile, const std::vector<std::string>& ids) {
    return std::ranges::find(ids, tile._pId()) != ids.end();
}

// Both tutorial markers share this one arrow, so the last one shown wins. The target is set before
// Show, because Show places the arrow by it.
void PointDirectionArrowAt(engine::SceneObject& marker) {
    const Ref<DirectionArrow> arrow = GameManager::GetDirectionArrow();
    if (!arrow) return;
    arrow->SetTarget(marker.GetTransform());
    arrow->Show();
}

// Hiding either marker also takes down the shared direction arrow, even if it points at the other
// one. Hide the old marker before showing a new one. A null marker leaves the arrow alone.
void HideMarker(Ref<engine::SceneObject> marker) {
    if (!marker) return;
    marker->SetActive(false);
    if (const Ref<DirectionArrow> arrow = GameManager::GetDirectionArrow()) {
        // An update switches the arrow on whenever its target is far away, so the target is
        // cleared first to keep a later update from undoing the hiding.
        arrow->SetTarget(nullptr);
        arrow->Hide();
    }
}

}  // namespace

ENGINE_REGISTER(FtueController);

int FtueController::GetFtueStage() {
    // A damaged save may hold any number. One above the last stage would let a script start at its first step while
    // the rest of the game takes it as done, and the first voyage would then have no haven, so it reads as a new start.
    if (_stage == UNREAD) _stage = GetSavedIntInRange(SAVE_KEY_STAGE, 1, 1, LAST_STAGE);
    return _stage;
}

int FtueController::GetSafeAreaFtueStage() {
    // These stages start at 0, one lower than those of the main tutorial.
    if (_stageSafeArea == UNREAD)
        _stageSafeArea = GetSavedIntInRange(SAVE_KEY_STAGE_SAFEAREA, 0, 0, LAST_STAGE_SAFE_AREA);
    return _stageSafeArea;
}

bool FtueController::GetFirstBlueprintHasBeenPlaced() {
    return SaveDataFacade::GetBool(SAVE_KEY_FIRST_BLUEPRINT, _firstBlueprintHasBeenPlaced);
}

void FtueController::FirstBlueprintPlaced() {
    _firstBlueprintHasBeenPlaced = true;
    SaveDataFacade::SetBool(SAVE_KEY_FIRST_BLUEPRINT, true);
}

// Level 1 shows arrows on the raft, and at a haven only while the spawn count is 0. Level 2 shows
// them everywhere, and other levels nowhere.
bool FtueController::ShouldShowFtueArrows(bool onSafeHaven) {
    const int level = GameManager::GetStage();
    if (level == 1) return !onSafeHaven || GameManager::_pSafeHavenSpawnCount() == 0;
    return level == 2;
}

bool FtueController::AnyCharacterInWheel() {
    const auto isInWheel = [](const Ref<CharacterBase>& character) { return character && character->IsInWheel(); };
    return isInWheel(GameManager::_pPlayer()) || std::ranges::any_of(GameManager::_pHelpersOnRaft(), isInWheel);
}

void FtueController::GetBackOnWheelReminder() {
    // Only sets a flag, which OnFrame turns into a restart of the script.
    if (GameManager::GetStage() > 1) _resetFtue = true;
}

void FtueController::OnRaftResourceCollected() {
    // At a haven the type is left alone, so collecting there does not move the tutorial on to
    // tiles.
    if (!IsState(EGameState::SAFE_HAVEN)) _ftueStageType = EFtueStageType::TILES;
}

void FtueController::OnResourceNeeded() {
    if (!IsState(EGameState::SAFE_HAVEN)) _ftueStageType = EFtueStageType::RESOURCE;
}

void FtueController::OnCreate() {
    HideArrow();
    HideJumpIcon();
    // The stages are static and outlast a controller, so they are marked unread to make the two
    // calls below load them from the save again.
    _stage = _stageSafeArea = UNREAD;
    GetFtueStage();
    GetSafeAreaFtueStage();
    // If the game is ready already, the script starts now instead of waiting for the event.
    if (GameManager::_pIsInitialised()) {
        StartFtue();
    } else {
        GameManager::_OnInitialised.Subscribe(this, &FtueController::StartFtue);
    }
    Tile::_OnAnyTileUnlocked_SurvivesLevelLoad.Subscribe(this, &FtueController::OnTileUnlocked);
}

void FtueController::OnFrame() {
    if (!GameManager::_pIsInitialised()) return;
    // For ads the tutorial counts as active only on level 0, even if a script is still running
    // later.
    ProjectAdFacade::SetFtueActive(_isFtueActive && GameManager::GetStage() == 0);
    // Each flag is taken and lowered in one step, so a request is handled once. If both are
    // raised, the clear runs first and the script then starts afresh.
    if (std::exchange(_clearFtue, false)) {
        StopMainScript();
        _ftueStageType = EFtueStageType::NONE;
    }
    if (std::exchange(_resetFtue, false)) {
        StopMainScript();
        _mainScript = StartRoutine(Ftue());
    }
    if (std::exchange(_hideJumpIcon, false)) HideJumpIcon();
}

void FtueController::OnTileUnlocked(Tile& /*tile*/, bool /*duringGameplay*/) {
    if (!ShouldShowFtueArrows(false)) return;
    const auto beacon = engine::FindInScene<SosBeacon>(engine::Inactive::INCLUDE);
    // While the beacon still costs something to repair, the next goal is resources, or the haven
    // when the player is at one. With no beacon or nothing left to pay, the goal is tiles.
    if (beacon && beacon->GetTotalRepairCost() > 0) {
        _ftueStageType = IsState(EGameState::SAFE_HAVEN) ? EFtueStageType::SAFEHAVEN : EFtueStageType::RESOURCE;
    } else {
        _ftueStageType = EFtueStageType::TILES;
        _waitForNextTileUnlock = false;
    }
}

void FtueController::StartFtue() {
    if (GameManager::IsAtHomeSafeArea()) {
        // This routine is not kept in _mainScript, so StopMainScript does not end it.
        StartRoutine(FtueSafeArea());
    } else {
        _mainScript.Stop();
        _mainScript = StartRoutine(Ftue());
    }
}

void FtueController::StopMainScript() {
    _mainScript.Stop();
    HideArrow();
    HideJumpIcon();
}

// Marks the tutorial as active and holds back zombie boarding. The result tells the script whether
// there are any tiles to work with.
bool FtueController::TakeOver() {
    _tiles = GameManager::_pTiles();
    _isFtueActive = true;
    Raft::_pIsZombieBoardingBlocked(true);
    if (_tiles.empty()) engine::LogError("{} _tiles reference is missing.", DEBUG_LOG_PREFIX);
    return !_tiles.empty();
}

// Writes both stages whichever one changed, so both must have been read before; OnCreate sees to
// that.
void FtueController::Save() {
    SaveDataFacade::SetInt(SAVE_KEY_STAGE, _stage);
    SaveDataFacade::SetInt(SAVE_KEY_STAGE_SAFEAREA, _stageSafeArea);
}

void FtueController::ReachStage(int stage) {
    _stage = stage;
    Save();
}

void FtueController::ReachSafeAreaStage(int stage) {
    _stageSafeArea = stage;
    Save();
}

void FtueController::SkipToLastStageOfFTUE() {
    if (_stage == LAST_STAGE) return;
    // Set before ReachStage, so the flag is already up when the stage is saved.
    GameManager::_pSaveData()._data._isFtueComplete = true;
    ReachStage(LAST_STAGE);
}

void FtueController::SkipToLastStageOfSafeAreaFTUE() {
    if (_stageSafeArea != LAST_STAGE_SAFE_AREA) ReachSafeAreaStage(LAST_STAGE_SAFE_AREA);
}

// Searches the tiles taken in TakeOver, so before that it finds nothing. Empty entries are
// skipped, and an unknown id gives null.
Ref<Tile> FtueController::GetTileById(std::string_view id) const {
    const auto found = std::ranges::find_if(_tiles, [id](const Ref<Tile>& tile) { return tile && tile->_pId() == id; });
    return found == _tiles.end() ? nullptr : *found;
}

// The tile is looked up once, when the wait is made, and not on each check. The id must belong to
// a tile in _tiles.
engine::Wait FtueController::UntilUnlocked(std::string_view tileId) const {
    return engine::Until([tile = GetTileById(tileId)] { return tile->_pIsUnlocked(); });
}

// Tiles that are not listed are actively disabled, so each call replaces the earlier selection. An
// empty list disables them all.
void FtueController::EnableTilesForPurchasing(const std::vector<std::string>& ids) {
    for (const Ref<Tile>& tile : _tiles) {
        if (tile) IsListed(*tile, ids) ? tile->EnablePurchasing(true) : tile->DisablePurchasing(true);
    }
}

void FtueController::EnableAllTilesForPurchasing() {
    engine::LogMessage("{} EnableAllTilesForPurchasing : _tiles {}", DEBUG_LOG_PREFIX, _tiles.size());
    for (const Ref<Tile>& tile : _tiles) {
        if (tile) tile->EnablePurchasing(true);
    }
}

void FtueController::ForceUnlockTiles(const std::vector<std::string>& ids, bool duringGameplay) {
    for (const Ref<Tile>& tile : _tiles) {
        if (tile && IsListed(*tile, ids)) tile->Unlock(duringGameplay);
    }
}

// Connected tiles are switched on before they are unlocked. A null masterTile would match the
// tiles that have no master.
void FtueController::UnlockAllConnectedTiles(Ref<Tile> masterTile, bool duringGameplay) {
    for (const Ref<Tile>& tile : _tiles) {
        if (!tile || tile->_pMasterTile() != masterTile) continue;
        tile->Owner().SetActive(true);
        tile->Unlock(duringGameplay);
    }
}

// Also aims the direction arrow at the marker. Without a parent the marker stays under its present
// one.
void FtueController::ShowArrow(Vec3 position, Ref<engine::Transform> parent) {
    if (!_arrow) return;
    _arrow->SetActive(true);
    engine::Transform& arrow = _arrow->GetTransform();
    arrow.SetPosition(position);
    if (parent && arrow.Parent() != parent) arrow.SetParent(parent);
    PointDirectionArrowAt(*_arrow);
}

void FtueController::ShowArrowAt(std::string_view tileId, Vec3 offset) {
    // An unknown id changes nothing, so an arrow already on show stays where it was.
    if (const Ref<Tile> tile = GetTileById(tileId)) ShowArrow(tile->GetTransform().Position() + offset);
}

void FtueController::HideArrow() {
    HideMarker(_arrow);
}

void FtueController::ShowJumpIcon(Vec3 position, bool showDirectionArrow) {
    if (!_jumpIcon) return;
    _jumpIcon->SetActive(true);
    _jumpIcon->GetTransform().SetPosition(position);
    // Without this the direction arrow keeps its earlier target, if it has one.
    if (showDirectionArrow) PointDirectionArrowAt(*_jumpIcon);
}

void FtueController::HideJumpIcon() {
    HideMarker(_jumpIcon);
}
