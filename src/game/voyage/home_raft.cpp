/*
 * Counts the survivors who move in at home, raises the home level when the next group's
 * requirement is met, and opens the tiles that were earned. Initialise restores the saved state
 * and opens earned tiles at once; a level gained in play goes through PresentLevelUp, which
 * spreads camera moves and unlocking over delayed calls. Both paths share _unlockTileAnimGroup:
 * GatherEarnedLocks fills it and UnlockLevelGroupTiles empties it.
 */
#include "game/voyage/home_raft.h"

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene.h"
#include "game/hud_cues.h"
#include "game/saved_numbers.h"
#include "game/tuning/zephal_mapping.h"
#include "raft/economy/resource_manager.h"
#include "raft/stations/town_hall.h"
#include "raft/tiles/tile.h"
#include "raft/tiles/tile_level_locked.h"
#include "services/analytics/project_analytics_facade.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/hud/screen_overlay_level_bar.h"
#include "ui/tutorial/ftue_controller.h"
#include "utilities/math_helper.h"

ENGINE_REGISTER(HomeRaft);

using namespace GlobalDefines;
using engine::Ref;
using VeltoEngine::SaveData::SaveDataFacade;

namespace {

constexpr const char* LOG_PREFIX = "[HomeRaft] ";
constexpr const char* CAM_TARGET_TOWN_HALL = "CamTargetTownHall";
constexpr const char* CAM_TARGET_UNLOCK_TILE = "CamTargetUnlockTile";
constexpr const char* UNLOCK_LEVEL_GROUP_TILES = "UnlockLevelGroupTiles";
constexpr const char* ALLOW_PLAYER_MOVEMENT = "AllowPlayerMovement";
constexpr float BADGE_HOLD_SECONDS = 1.75f;
// The home tutorial lays out wood for the workbench up to this stage, unless the player has more than this.
constexpr int LAST_WORKBENCH_FTUE_STAGE = 2;
constexpr int TOO_LITTLE_WORKBENCH_WOOD = 4;

}  // namespace

// Replaces Raft::OnCreate without calling it, so the static flags that block movement and boarding
// keep their values here.
void HomeRaft::OnCreate() {
    FindParts();
    _level = GetSavedIntHeldInRange(SK_CURRENT_HOME_RAFT_LEVEL, 0, 0, GroupCount() + 1);
}

void HomeRaft::Initialise() {
    Raft::Initialise();
    const auto& survivors = GameManager::ZephalMapping::Get().survivors_for_homebase_level;
    // The requirements must be in place before ConfigureRaftUnlocksByLevel compares the crew with
    // them. The table has six entries, and at() throws for a seventh group.
    for (int i = 0; i < GroupCount(); ++i) _tileLevels[i]._levelRequired = survivors.at(i);
    engine::LogMessage("{} Initialise", LOG_PREFIX);
    _helpersVisitedTownHallCount = GetSavedSurvivorCount(SK_CURRENT_HOME_RAFT_HELPER_VISITED_TOWNHALL_COUNT);
    _helpersAtHomeRaftCount = GetSavedSurvivorCount(SK_CURRENT_HOME_RAFT_HELPER_COUNT);
    // The split between deck and town hall is not saved, so after a load all residents count as
    // roaming.
    _helpersRoamingHomeRaftCount = _helpersAtHomeRaftCount;
    ConfigureRaftUnlocksByLevel(false);
}

void HomeRaft::OnAddHelperToHomeRaft() {
    _helpersAtHomeRaftCount = MathHelper::AddToCount(_helpersAtHomeRaftCount, 1, MAX_SAVED_SURVIVORS);
    ++_helpersRoamingHomeRaftCount;
    hud_cues::OpenLevelBar();
    ScreenOverlayLevelBar::_pInstance()->OnAddHelper();
    const int required = HelpersRequiredForNextLevel();
    engine::LogMessage("{}OnAddHelperToHomeRaft: {} HelpersRequiredForNextLevel(){}", LOG_PREFIX,
                       _helpersAtHomeRaftCount, required);
    // The top level needs its own test, because its requirement is 0 and any crew would meet that.
    // Example: at level 1 with _tileLevels[1] asking for 5, the fourth survivor is just saved and
    // the fifth raises the level to 2.
    if (_level >= GroupCount() || _helpersAtHomeRaftCount < required) return Save();

    ++_level;
    ScreenOverlayLevelBar::_pInstance()->OnLevelUp();
    ProjectAnalyticsFacade::OnSafeAreaUpgrade(_level);
    // Saved before the presentation starts, so quitting during it does not lose the level. The
    // next Initialise opens the tiles without the camera sequence.
    Save();
    ConfigureRaftUnlocksByLevel(true);
}

int HomeRaft::HelpersRequiredForNextLevel() const {
    // The level doubles as the index of the next group: level 0 looks at group 0.
    const int required = _level < GroupCount() ? _tileLevels[_level]._levelRequired : 0;
    engine::LogMessage("{} HelpersRequiredForNextLevel: {} _level:{}", LOG_PREFIX, required, _level);
    return required;
}

int HomeRaft::HelpersRequiredForPrevLevel() const {
    const int prevLevel = _level - 1;
    // Level 3 reads _tileLevels[2], the requirement that led to level 3. Levels 0 and 1 yield 0.
    const int required = prevLevel > 0 && prevLevel < GroupCount() ? _tileLevels[prevLevel]._levelRequired : 0;
    engine::LogMessage("{} HelpersRequiredForPrevLevel: {} prevLevel:{}", LOG_PREFIX, required, prevLevel);
    return required;
}

void HomeRaft::OnHelperVisitTownHall() {
    _helpersVisitedTownHallCount = MathHelper::AddToCount(_helpersVisitedTownHallCount, 1, MAX_SAVED_SURVIVORS);
    Save();
}

void HomeRaft::Save() const {
    SaveDataFacade::SetInt(SK_CURRENT_HOME_RAFT_LEVEL, _level);
    SaveDataFacade::SetInt(SK_CURRENT_HOME_RAFT_HELPER_COUNT, _helpersAtHomeRaftCount);
    SaveDataFacade::SetInt(SK_CURRENT_HOME_RAFT_HELPER_VISITED_TOWNHALL_COUNT, _helpersVisitedTownHallCount);
}

void HomeRaft::ConfigureRaftUnlocksByLevel(bool updateVisuals) {
    engine::LogMessage("{} ConfigureRaftUnlocksByLevel: {}", LOG_PREFIX, _level);
    // Kept in a member because CamTargetTownHall may run seconds later and needs it then.
    _animateLevelUp = updateVisuals;
    _level = std::min(_level, GroupCount());
    // Must come before the test of _unlockTileAnimGroup below. With an empty list there is neither
    // a presentation nor a tile refresh.
    GatherEarnedLocks();
    // In a presented level-up, CamTargetTownHall configures the town hall instead, when the camera
    // turns to it.
    if (!updateVisuals) _townHall->ConfigureForLevel(_level, false);
    if (!_unlockTileAnimGroup.empty()) updateVisuals ? PresentLevelUp() : UnlockLevelGroupTiles();
    ShowNextBadge();
}

void HomeRaft::GatherEarnedLocks() {
    for (const unlockLevelGroup& group : _tileLevels) {
        for (const Ref<Tile>& tile : group._group->GetComponentsInChildren<Tile>()) {
            const Ref<TileLevelLocked> lock = tile->GetLevelUpTile();
            if (!lock) continue;
            // The crew size decides here, not _level. Earned locks are queued and stay as they are
            // until UnlockLevelGroupTiles runs.
            if (_helpersAtHomeRaftCount < group._levelRequired) {
                lock->LockedByLevel();
            } else {
                _unlockTileAnimGroup.push_back(lock);
            }
        }
    }
}

void HomeRaft::PresentLevelUp() {
    const int groupIndex = std::max(_level - 1, 0);
    // Points into _tileLevels, which must not be resized while the delayed calls can still use it.
    _unlockLevelGroup = &_tileLevels[groupIndex];
    engine::LogMessage("activeLevelOfs:{}", groupIndex);
    // From level 2 on, the town hall comes at once, the badge after 3 seconds and the tiles after
    // 4.
    if (_level >= 2) {
        CamTargetTownHall();
        CallAfter(CAM_TARGET_UNLOCK_TILE, 3, [this] { CamTargetUnlockTile(); });
        CallAfter(UNLOCK_LEVEL_GROUP_TILES, 4, [this] { UnlockLevelGroupTiles(); });
    } else {
        // CamTargetTownHall schedules the release. It runs after 3 seconds and holds for 2.25, so
        // the player can move again after 5.25 seconds.
        FtueController::_movementBlocked = true;
        CallAfter(CAM_TARGET_UNLOCK_TILE, 1.25f, [this] { CamTargetUnlockTile(); });
        CallAfter(UNLOCK_LEVEL_GROUP_TILES, 2, [this] { UnlockLevelGroupTiles(); });
        CallAfter(CAM_TARGET_TOWN_HALL, 3, [this] { CamTargetTownHall(); });
    }
}

bool HomeRaft::IsLevelUpSequencePending() const {
    // At level 1 the first call is pending until the town hall shot, which then schedules the
    // second. From level 2 on the second is pending from the start and ends after 3.25 seconds,
    // before the tiles open at 4.
    return IsCallPending(CAM_TARGET_TOWN_HALL) || IsCallPending(ALLOW_PLAYER_MOVEMENT);
}

void HomeRaft::ShowNextBadge() {
    if (_level >= GroupCount()) return;
    const Ref<TileLevelLocked> badge = _tileLevels[_level]._unlockTile;
    if (!badge) return;
    // At level 2 this is the badge of _tileLevels[2], and it reads 3.
    badge->SetLevelText(std::to_string(_level + 1));
    badge->GetTransform().SetParent(GetTransform().Root());
    badge->Owner().SetActive(true);
    badge->ShowLocked();
}

void HomeRaft::CamTargetTownHall() {
    const float holdSeconds = _level < 2 ? 2.25f : 3.25f;
    GameManager::PanFollowCameraToTarget(_townHall->_pCamTargetTransform(), holdSeconds);
    _townHall->ConfigureForLevel(_level, _animateLevelUp);
    CallAfter(ALLOW_PLAYER_MOVEMENT, holdSeconds, [this] { AllowPlayerMovement(); });
}

void HomeRaft::CamTargetUnlockTile() {
    if (const Ref<TileLevelLocked> badge = _unlockLevelGroup->_unlockTile) {
        GameManager::PanFollowCameraToTarget(badge->GetTransform(), BADGE_HOLD_SECONDS);
    }
}

void HomeRaft::AllowPlayerMovement() {
    FtueController::_movementBlocked = false;
}

void HomeRaft::UnlockLevelGroupTiles() {
    // The list is emptied before the loop, so no lock is opened again by a later call, and locks
    // queued meanwhile do not disturb the iteration.
    for (const Ref<TileLevelLocked>& lock : std::exchange(_unlockTileAnimGroup, {})) lock->UnlockedByLevel();
    GameManager::RefreshTiles();

    // On a load no group has been presented, so the pointer is null and the effect does not play.
    if (_unlockLevelGroup && _unlockLevelGroup->_unlockTile && _unlockPfx) {
        _unlockPfx->GetTransform().SetPosition(_unlockLevelGroup->_unlockTile->GetTransform().Position());
        _unlockPfx->Play();
    }
    // Not just the presented one: a big crew can pass several levels in one arrival.
    for (int i = 0; i < _level; ++i) {
        if (const Ref<TileLevelLocked> badge = _tileLevels[i]._unlockTile) badge->Owner().SetActive(false);
    }

    // With 4 wood the pickups are laid out, with 5 they are not. This is also reached on a load at
    // level 1.
    if (_level == 1 && FtueController::GetSafeAreaFtueStage() <= LAST_WORKBENCH_FTUE_STAGE &&
        ResourceManager::Count(EResourceType::WOOD) <= TOO_LITTLE_WORKBENCH_WOOD) {
        PlacePickups(*_woodPickupsWorkbenchSafeAreaPrefab, *GameManager::GetTileById("2B_BLANK"));
    }
}

void HomeRaft::AddWeaponsLabResources(Ref<Tile> targetTile) {
    // Sets the flag and tests its old value in one step. The flag is not part of Save, so it holds
    // for this object only.
    if (std::exchange(_addedWeaponsLabResources, true)) return;
    PlacePickups(*_woodPickupsWeaponsLabSafeAreaPrefab, *targetTile);
}

void HomeRaft::PlacePickups(const engine::SceneObject& pickups, const Tile& tile) {
    engine::Instantiate(pickups, {.parent = GetTransform(), .position = tile.GetTransform().Position()});
}
