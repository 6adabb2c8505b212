// The home script, which guides the first three visits home.
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/saved_numbers.h"
#include "game/voyage/home_raft.h"
#include "raft/economy/coin.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_pickup.h"
#include "raft/tiles/tile.h"
#include "services/analytics/project_analytics_facade.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/popups/home/screen_overlay_blueprint_purchased.h"
#include "ui/popups/home/screen_overlay_workbench.h"
#include "ui/popups/voyage/screen_overlay_stop_hooking.h"
#include "ui/tutorial/ftue_controller.h"
#include "ui/tutorial/script_waits.h"
#include "utilities/math_helper.h"

using engine::Ref;
using engine::Routine;
using engine::Seconds;
using engine::Until;
using engine::Vec3;
using VeltoEngine::SaveData::SaveDataFacade;
using Analytics = ProjectAnalyticsFacade;
using Workbench = ScreenOverlayWorkbench;
using namespace tutorial;

namespace {

/// What is next to do. These are saved.
enum Stage { FIRST_STEPS, TOWN_HALL_REWARD, WORKBENCH, FIRST_DEPARTURE, SECOND_VISIT, WEAPONS_LAB };

constexpr const char* TOWN_HALL_TILE = "TOWN_HALL";
constexpr const char* WORKBENCH_WOOD_TILE = "2B_BLANK";
constexpr const char* HELIPAD_TILE = "SAFE_AREA_HELI_ACTION_CIRCLE";
constexpr const char* LAB_WOOD_TILE = "5B_BLANK";
constexpr const char* LAB_TILE = "6B_WEAPONSLAB";

// With at least this much wood in hand, the script skips gathering and points straight at the tile
// to buy.
constexpr int WORKBENCH_WOOD = 5;
constexpr int LAB_WOOD = 15;
constexpr int LAB_HOME_LEVEL = 2;

// How far the player must get from the starting point before the walking lesson counts as done.
constexpr float FIRST_WALK = 2.625f;
constexpr float AT_TOWN_HALL = 2.674f;
constexpr float NEAR_TILE = 6.37f;

// Where the arrow stands.
const Vec3 OVER_TOWN_HALL{0, 2, 1};
const Vec3 OVER_TILE{0, 4, 1};
const Vec3 OVER_TILE_BACK{0, 4, 2};
const Vec3 OVER_NEW_WORKBENCH{0, 4.5f, 1};
const Vec3 OVER_WORKBENCH{0, 4, -0.5f};

constexpr float SHORT_PAUSE = 1.25f;
constexpr float PAUSE_AT_NEW_LAB = 3;

// Dereferences without a check, so call it only while a raft exists and it is the home raft.
HomeRaft& Home() {
    return *GameManager::_pRaft().As<HomeRaft>();
}

Vec3 PlayerPosition() {
    return GameManager::_pPlayer()->_pPosition();
}

// Both parts are needed: the player may already be in the walking behaviour while the camera
// sequence still holds the block.
bool CanPlayerWalk() {
    return IsPlayerDoing(EBehaviour::PLAYER_MOVE_ON_RAFT) && !FtueController::_movementBlocked;
}

bool IsWorkbenchOpen() {
    return Workbench::_pInstance()->_pIsShowing();
}

// Looks only at the first requirement. A tile that owes nothing gives 0, which any amount of wood
// covers, so GatherWood does not wait for it.
int FirstAmountOwed(const Tile& tile) {
    const ResourceRequirements& owed = *tile._pRuntimeResourceRequirements();
    return owed.empty() ? 0 : owed.front()._amount;
}

}  // namespace

// Plays the steps in order from the saved stage. Each step saves the next stage as it ends, so a
// restart repeats at most the step that was interrupted.
Routine FtueController::FtueSafeArea() {
    co_await UntilLevelIsBuilt();
    if (!TakeOver()) co_return;
    engine::LogMessage("{}_tiles: {} _stageSafeArea:{}", DEBUG_LOG_PREFIX, _tiles.size(), _stageSafeArea);

    // The start is fixed here and the tests below use "up to", so later steps follow on. A saved 3
    // skips walking, reward and workbench, then runs the departure and everything after it. A
    // saved 6 runs no step, and a 7 starts over at 0.
    const int from = _stageSafeArea <= LAST_STAGE_SAFE_AREA ? _stageSafeArea : FIRST_STEPS;
    if (from <= FIRST_STEPS) co_await LearnToWalk();
    if (from <= TOWN_HALL_REWARD) co_await CollectTownHallReward();
    if (from <= WORKBENCH) co_await BuildWorkbench();
    if (from <= FIRST_DEPARTURE) {
        EnableAllTilesForPurchasing();
        co_await LeaveHome("Start_Leave_Homebase_first_time");
        ReachSafeAreaStage(SECOND_VISIT);
    }
    if (from <= SECOND_VISIT) co_await SecondVisit();
    if (from <= WEAPONS_LAB) co_await BuildWeaponsLab();
    EnableAllTilesForPurchasing();
    _isFtueActive = false;
}

// Holds the script until the player can walk, then measures the distance covered from that spot.
Routine FtueController::LearnToWalk() {
    _movementBlocked = true;
    // Recorded as bought under the workbench's own keys, before the player gets to open it.
    for (const char* known : {"Claw", "Wheel"}) SaveDataFacade::SetBool(Workbench::PurchaseKey(known), true);
    while (!CanPlayerWalk()) {
        co_await engine::NextFrame();
        // The level-up's camera sequence lifts the block, but after a restart there is none to come.
        if (IsState(EGameState::RESUME_SAFE_AREA) && !Home().IsLevelUpSequencePending()) _movementBlocked = false;
    }

    // Read only once walking is possible, so that movement during the camera sequence does not
    // count towards the lesson.
    _playerStartMovePos = PlayerPosition();
    Analytics::OnTutorialStepStart("Start_Movement_Homebase");
    const auto lesson = ScreenOverlayStopHooking::_pInstance();
    lesson->Open();
    lesson->ShowMovementPanel();
    // Straight-line distance from the start, not path length: walking in a small circle does not
    // finish the lesson.
    co_await Until([] { return glm::distance(PlayerPosition(), _playerStartMovePos) > FIRST_WALK; });
    Analytics::OnTutorialStepComplete("Start_Movement_Homebase");
    lesson->HideMovementPanel();
    lesson->Close();
    ReachSafeAreaStage(TOWN_HALL_REWARD);
}

Routine FtueController::CollectTownHallReward() {
    // Read before the walk as the base of the target: with 20 held here and 10 coins found at the
    // hall, the wait below ends at 30.
    const int balance = CurrencyManager::_pCoins();
    co_await WalkTo(TOWN_HALL_TILE, OVER_TOWN_HALL, AT_TOWN_HALL);

    const auto coins = engine::FindAllInScene<Coin>();
    // A purse held at its bound is full already.
    const int target = MathHelper::AddToCount(balance, std::ssize(coins), MAX_SAVED_COINS);
    engine::LogMessage("totalCoins: {} townHallRewardCoins: {}", target, coins.size());
    for (const Ref<Coin>& coin : coins) coin->ToggleFtueArrow(true);
    Analytics::OnTutorialStepStart("Collect_townhall_coin_reward");
    // Watches the purse rather than the pickups, and accepts more than the target, so a jump past
    // the exact number still ends the wait.
    co_await Until([target] { return CurrencyManager::_pCoins() >= target; });
    Analytics::OnTutorialStepComplete("Collect_townhall_coin_reward");
    ReachSafeAreaStage(WORKBENCH);
}

// Gathers wood only if fewer than 5 are held, waits for the tile, and then for the first
// blueprint. The stage is saved after the purchase, so a quit before it comes back to this step.
Routine FtueController::BuildWorkbench() {
    if (Wood() < WORKBENCH_WOOD) co_await GatherWood(WORKBENCH_WOOD_TILE, Workbench::TILE_ID);
    Analytics::OnTutorialStepStart("Homebase_workbench_unlock");
    ShowArrowAt(Workbench::TILE_ID, OVER_TILE_BACK);
    co_await UntilUnlocked(Workbench::TILE_ID);
    Analytics::OnTutorialStepComplete("Homebase_workbench_unlock");

    // The same arrow moves to a new height over the finished workbench and stays until the player
    // opens it.
    ShowArrowAt(Workbench::TILE_ID, OVER_NEW_WORKBENCH);
    co_await Until(IsWorkbenchOpen);
    HideArrow();
    co_await BuyBlueprint(Workbench::JET_ENGINE);
    ReachSafeAreaStage(FIRST_DEPARTURE);
}

Routine FtueController::SecondVisit() {
    // Covers both ways into this step: arriving by helicopter, or resuming a game that was left at
    // home.
    co_await Until(
        [] { return IsState(EGameState::HELICOPTER_ARRIVE_HOME_SAFE_AREA) || IsState(EGameState::RESUME_SAFE_AREA); });
    co_await Until(CanPlayerWalk);
    // The blueprint may have been bought without guidance. The step is then reported as started
    // and completed at once under its own name, and the walk is skipped.
    if (Workbench::IsBluePrintPurchased(Workbench::ARMORY)) {
        Analytics::OnTutorialStepStart("Homebase_workbench_2_ArmoryAlreadyPurchased");
        Analytics::OnTutorialStepComplete("Homebase_workbench_2_ArmoryAlreadyPurchased");
    } else {
        Analytics::OnTutorialStepStart("Homebase_workbench_2");
        co_await WalkTo(Workbench::TILE_ID, OVER_WORKBENCH, NEAR_TILE);
        Analytics::OnTutorialStepComplete("Homebase_workbench_2");
        co_await Until(IsWorkbenchOpen);
        co_await BuyBlueprint(Workbench::ARMORY);
    }
    co_await Seconds(SHORT_PAUSE);
    // The lab needs home level 2. At level 1 the player is sent off on another voyage first; at
    // level 2 the script goes straight on to the lab.
    if (Home()._level < LAB_HOME_LEVEL) co_await LeaveHome("Start_Leave_Homebase_after_workbench_2");
    ReachSafeAreaStage(WEAPONS_LAB);
}

Routine FtueController::BuildWeaponsLab() {
    // The raft is tested first because Home() dereferences it, and the script can get here while
    // there is none.
    co_await Until([] { return GameManager::_pRaft() && Home()._level >= LAB_HOME_LEVEL && !_movementBlocked; });
    // The wood tile must be unlocked first, since the supplies below are handed to it and the
    // player is sent there.
    co_await UntilUnlocked(LAB_WOOD_TILE);
    if (Wood() < LAB_WOOD) {
        // Supplies are added before GatherWood, which puts arrows only on the pickups it finds at
        // its start.
        Home().AddWeaponsLabResources(GetTileById(LAB_WOOD_TILE));
        co_await GatherWood(LAB_WOOD_TILE, LAB_TILE);
    }
    co_await Seconds(SHORT_PAUSE);
    ShowArrowAt(LAB_TILE, OVER_TILE);
    co_await UntilUnlocked(LAB_TILE);
    HideArrow();
    co_await Seconds(PAUSE_AT_NEW_LAB);
    co_await LeaveHome("Start_Leave_Homebase_after_weapons_lab");
    ReachSafeAreaStage(LAST_STAGE_SAFE_AREA);
}

// Ends within the given distance of the tile's centre. The routine keeps only a view of the id
// across its waits, so the text must outlive it; the callers pass constants. The tile must exist.
Routine FtueController::WalkTo(std::string_view tileId, Vec3 arrowOffset, float distance) {
    ShowArrowAt(tileId, arrowOffset);
    const Vec3 goal = GetTileById(tileId)->GetTransform().Position();
    // The player may fly off instead, and is then gone a frame before this script is.
    co_await Until([&] { return GameManager::_pPlayer() && glm::distance(PlayerPosition(), goal) < distance; });
    HideArrow();
}

Routine FtueController::GatherWood(std::string_view woodTileId, std::string_view buildTileId) {
    for (const Ref<ResourcePickup>& pickup : engine::FindAllInScene<ResourcePickup>()) pickup->ToggleFtueArrow(true);
    co_await WalkTo(woodTileId, OVER_TILE, NEAR_TILE);
    const Ref<Tile> building = GetTileById(buildTileId);
    // Wood and debt are both read afresh at each test, so the wait follows the amount still owed:
    // with 5 owed it ends at 5 wood, and with nothing owed at once.
    co_await Until([building] { return Wood() >= FirstAmountOwed(*building); });
}

// Waits for the purchase, then for its popup to close, so that the hand does not appear beneath
// it.
Routine FtueController::BuyBlueprint(const char* name) {
    co_await Until([name] { return Workbench::IsBluePrintPurchased(name); });
    co_await Until([] { return !ScreenOverlayBlueprintPurchased::_pInstance()->_pIsShowing(); });
    // The player may have closed the workbench along with the popup; the hand is then switched off
    // instead of on.
    Workbench::_pInstance()->ToggleFtueHand(IsWorkbenchOpen());
}

// Returns as the helicopter takes off, so the caller saves its next stage during the departure and
// not after the next arrival.
Routine FtueController::LeaveHome(const char* step) {
    ShowArrowAt(HELIPAD_TILE, OVER_TILE_BACK);
    Analytics::OnTutorialStepStart(step);
    co_await UntilState(EGameState::HELICOPTER_LEAVE_HOME_SAFE_AREA);
    HideArrow();
    Analytics::OnTutorialStepComplete(step);
}
