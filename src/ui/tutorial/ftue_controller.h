#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "ui/tutorial/ftue_stage_modifier.h"

class Tile;

/// Runs the tutorial: the main script on a voyage, the home script at home. Each level has a controller of its own,
/// while the state is static, so that anything in the game can ask about it or report to it.
class FtueController : public engine::Component {
public:
    using EFtueStageType = FtueStageModifier::EFtueStageType;

    static constexpr const char* DEBUG_LOG_PREFIX = "[FtueController] ";
    static constexpr const char* SAVE_KEY_STAGE = "fc_stage";
    static constexpr const char* SAVE_KEY_STAGE_SAFEAREA = "fc_stage_safe_area";
    static constexpr const char* SAVE_KEY_FIRST_BLUEPRINT = "fc_first_bp_placed";
    static constexpr int LAST_STAGE = 9;
    static constexpr int LAST_STAGE_SAFE_AREA = 6;

    /// The home script waits while this is set. The home raft's level-up camera sequence sets and clears it.
    static inline bool _movementBlocked = false;

    /// A script is running, or one of the hint loops of the second and third levels.
    static bool _pIsFtueActive() { return _isFtueActive; }
    static EFtueStageType _pFtueStageType() { return _ftueStageType; }
    static int GetFtueStage();
    static int GetSafeAreaFtueStage();
    static bool IsSafeAreaFtueFinished() { return GetSafeAreaFtueStage() == LAST_STAGE_SAFE_AREA; }
    static bool GetFirstBlueprintHasBeenPlaced();
    /// Hint arrows are wanted on the second level, but for havens after its first, and on the third.
    static bool ShouldShowFtueArrows(bool onSafeHaven);
    static bool AnyCharacterInWheel();

    // Reports from the game.
    static void FirstBlueprintPlaced();
    /// Stops the main script and its hints in the next frame.
    static void ClearStage() { _clearFtue = true; }
    /// From the third level on, starts the main script over in the next frame.
    static void GetBackOnWheelReminder();
    static void OnJumpToRaft() { _hideJumpIcon = true; }
    static void OnJumpToSafeHaven() { _ftueStageType = EFtueStageType::SAFEHAVEN; }
    static void OnRaftResourceCollected();
    static void OnResourceNeeded();

    void StartFtue();
    void Save();
    void SkipToLastStageOfFTUE();
    void SkipToLastStageOfSafeAreaFTUE();

    /// None for an unknown id, and before a script has started.
    engine::Ref<Tile> GetTileById(std::string_view id) const;
    /// Only these can be bought afterwards.
    void EnableTilesForPurchasing(const std::vector<std::string>& ids);
    void EnableAllTilesForPurchasing();
    void ForceUnlockTiles(const std::vector<std::string>& ids, bool duringGameplay);
    void UnlockAllConnectedTiles(engine::Ref<Tile> masterTile, bool duringGameplay);

    engine::Ref<engine::SceneObject> _pArrow() const { return _arrow; }
    /// The arrow stays under the last parent it was given.
    void ShowArrow(engine::Vec3 position, engine::Ref<engine::Transform> parent = nullptr);
    void HideArrow();
    void ShowJumpIcon(engine::Vec3 position, bool showDirectionArrow);
    void HideJumpIcon();

private:
    static constexpr int UNREAD = -1;

    void OnCreate() override;
    void OnFrame() override;
    void OnTileUnlocked(Tile& tile, bool duringGameplay);
    void StopMainScript();
    /// Takes the level's tiles and keeps zombies off the raft. False, with an error, when there are no tiles.
    bool TakeOver();
    void ShowArrowAt(std::string_view tileId, engine::Vec3 offset);
    engine::Wait UntilUnlocked(std::string_view tileId) const;

    // The main script, in ftue_controller_voyage.cpp.
    engine::Routine Ftue();
    void PrepareHavens();
    void ReachStage(int stage);
    engine::Routine PlayFromSavedStage();
    engine::Routine BuyWheel(engine::Ref<Tile> wheel);
    engine::Routine SailToFirstHaven();
    engine::Routine SailToHaven();
    engine::Routine ClearFirstHaven();
    engine::Routine SailToRescueHaven();
    engine::Routine RescueSurvivor();
    engine::Routine AssignHelper();
    engine::Routine BuyBeaconTile();
    engine::Routine RepairBeacon();
    void Complete();
    void PointAtWheel();
    void PointAtBeaconWork(Tile& beaconTile);

    // The endless hints after it, in ftue_controller_hints.cpp.
    engine::Routine SecondLevelHints();
    engine::Routine ThirdLevelHints();
    engine::Routine HintAtHaven();
    engine::Routine HintAtWheel(bool untilHaven);
    engine::Routine HintAtBeacon();

    // The home script, in ftue_controller_home.cpp.
    engine::Routine FtueSafeArea();
    void ReachSafeAreaStage(int stage);
    engine::Routine LearnToWalk();
    engine::Routine CollectTownHallReward();
    engine::Routine BuildWorkbench();
    engine::Routine BuyBlueprint(const char* name);
    engine::Routine SecondVisit();
    engine::Routine BuildWeaponsLab();
    engine::Routine GatherWood(std::string_view woodTileId, std::string_view buildTileId);
    engine::Routine WalkTo(std::string_view tileId, engine::Vec3 arrowOffset, float distance);
    engine::Routine LeaveHome(const char* step);

    static inline int _stage = UNREAD;
    static inline int _stageSafeArea = UNREAD;
    static inline bool _isFtueActive = false;
    static inline EFtueStageType _ftueStageType = EFtueStageType::NONE;
    static inline bool _firstBlueprintHasBeenPlaced = false;
    static inline bool _waitForNextTileUnlock = false;
    static inline engine::Vec3 _playerStartMovePos;
    // Requests, which the next frame handles.
    static inline bool _clearFtue = false;
    static inline bool _resetFtue = false;
    static inline bool _hideJumpIcon = false;

    engine::Ref<engine::SceneObject> _arrow;
    engine::Ref<engine::SceneObject> _jumpIcon;
    engine::Ref<engine::SceneObject> _woodPickupsPrefab;
    std::vector<engine::Ref<Tile>> _tiles;
    engine::RoutineHandle _mainScript;

    BOOST_DESCRIBE_CLASS(FtueController, (engine::Component), (), (), (_arrow, _jumpIcon, _woodPickupsPrefab))
};
