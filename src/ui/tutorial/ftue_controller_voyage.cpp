// The main script, which guides the first voyage.
#include "characters/helper/helper.h"
#include "characters/helper/helper_assigner.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/save_data.h"
#include "game/voyage/raft.h"
#include "raft/economy/currency_manager.h"
#include "raft/stations/claw.h"
#include "raft/stations/sos_beacon.h"
#include "raft/tiles/tile.h"
#include "services/analytics/project_analytics_facade.h"
#include "ui/hud/screen_game.h"
#include "ui/tutorial/ftue_controller.h"
#include "ui/tutorial/script_waits.h"

using engine::Ref;
using engine::Routine;
using engine::Seconds;
using engine::Until;
using engine::Vec3;
using Analytics = ProjectAnalyticsFacade;
using namespace tutorial;

namespace {

/// What is next to do. These are saved; 3 is not in use.
enum Stage { BUY_WHEEL = 1, FIRST_HAVEN = 2, SAIL_ON = 4, RESCUE, ASSIGN_HELPER, BUY_BEACON, REPAIR_BEACON };

constexpr const char* WHEEL_TILE = "0_STARTWHEEL";
constexpr const char* CLAW_TILE = "1_CLAW";
constexpr const char* BEACON_TILE = "RAFT_SOS";
// An id meant to match no tile: enabling only this one leaves nothing for sale.
constexpr const char* NO_TILE = "NULL";
// Serves as the wheel's price and as the amount to collect, so the tile goes on sale just when it
// can be paid for.
constexpr int WHEEL_WOOD = 4;

// The tutorial's two havens.
constexpr int LOOT_HAVEN = 0;
constexpr int RESCUE_HAVEN = 1;

// Where the markers stand.
const Vec3 OVER_WHEEL{0, 8, 2};
const Vec3 OVER_WHEEL_PRICE{2, 4, 0};
const Vec3 OVER_CLAW_PRICE{-2, 4, 0};
const Vec3 OVER_BOW{0, 1, 7};
const Vec3 OVER_STATION{0, 2, 0};
const Vec3 AT_HAVEN_EDGE{-5, 1, -8};

constexpr float PAUSE_BEFORE_SAILING = 1;
constexpr float PAUSE_AFTER_RESCUE = 2;

// Turns a saved number into a step that can be played. 0 and the unused 3 give BUY_WHEEL, as does
// anything above 9, while 2 and 4 to 9 stay as they are.
int StageToResume(int savedStage) {
    // The stage is saved as the survivor jumps, so a quit can come before anybody has landed.
    if (savedStage == ASSIGN_HELPER && GameManager::_pHelpersOnRaft().empty()) return RESCUE;
    const bool isKnown =
        savedStage == FIRST_HAVEN || (savedStage >= SAIL_ON && savedStage <= FtueController::LAST_STAGE);
    return isKnown ? savedStage : BUY_WHEEL;
}

/// Follows the havens: if the raft rolls through this one, the next one's survivor will do.
Routine WaitForSurvivorToJump() {
    // The survivor is tested before the haven is looked at again, and is kept when the haven no
    // longer has one. A jump is therefore noticed even if the haven has let go of its helper by
    // then.
    for (Ref<Helper> survivor;; co_await engine::NextFrame()) {
        if (survivor && survivor->GetBehaviour() == EBehaviour::HELPER_SAVE) co_return;
        const Ref<SafeHaven> haven = GameManager::_pCurrentSafeHaven();
        if (haven && haven->_pHelper()) survivor = haven->_pHelper();
    }
}

}  // namespace

// Prepares the level, plays what is left of the script, lifts its restrictions and goes on to the
// hints that suit the level.
Routine FtueController::Ftue() {
    co_await UntilLevelIsBuilt();
    if (!TakeOver()) co_return;
    engine::LogMessage("{}_tiles: {} stage:{}", DEBUG_LOG_PREFIX, _tiles.size(), _stage);
    PrepareHavens();
    // Nothing can be bought until a step releases its own tile, so wood cannot be spent on
    // something else first.
    if (_stage < LAST_STAGE) EnableTilesForPurchasing({NO_TILE});

    co_await PlayFromSavedStage();
    Complete();
    // These hints loop forever, so on this level the routine stays here until it is stopped.
    if (GameManager::GetStage() == 1) co_await SecondLevelHints();
    if (GameManager::GetStage() == 2) co_await ThirdLevelHints();
}

// Matches the havens to the saved stage. At 5 the present haven is removed, the rescue haven is
// chosen and a new one is spawned. At 7 or 8 it is removed and none is spawned, and at 9 it is
// left alone.
void FtueController::PrepareHavens() {
    if (_stage != LAST_STAGE && GameManager::_pCurrentSafeHaven()) GameManager::RemoveSafeHaven();
    // Comes before the spawn, so that the choice is in place when the new haven is made.
    if (_stage >= SAIL_ON) GameManager::_pSafeHavenFtueIndex(RESCUE_HAVEN);
    if (_stage <= ASSIGN_HELPER) GameManager::SpawnSafeHaven();
}

Routine FtueController::PlayFromSavedStage() {
    // Worked out once, so the stages saved along the way do not change which steps run. A resumed
    // 5 starts with the rescue and continues through the helper and both beacon steps.
    const int from = StageToResume(_stage);
    if (from == BUY_WHEEL) {
        Analytics::OnTutorialStepStart("Start_Materials_Gathered");
        const Ref<Tile> wheel = GetTileById(WHEEL_TILE);
        if (!wheel) {
            // Without a wheel tile the steps cannot be played. The script is marked as finished,
            // and Ftue still runs Complete afterwards.
            SkipToLastStageOfFTUE();
            co_return;
        }
        co_await BuyWheel(wheel);
    }
    if (from <= FIRST_HAVEN) co_await SailToFirstHaven();
    if (from <= SAIL_ON) co_await SailToRescueHaven();
    if (from <= RESCUE) co_await RescueSurvivor();
    if (from <= ASSIGN_HELPER) co_await AssignHelper();
    if (from <= BUY_BEACON) co_await BuyBeaconTile();
    if (from <= REPAIR_BEACON) co_await RepairBeacon();
}

// Sets the price, provides the wood, and offers the tile only once enough has been collected.
Routine FtueController::BuyWheel(Ref<Tile> wheel) {
    // The price is replaced before the tile is locked and refreshed, so that the refresh works
    // with the new amount.
    wheel->OverrideResourcesForFtue({{GlobalDefines::EResourceType::WOOD, WHEEL_WOOD}});
    wheel->Lock(true);
    wheel->TryUnlockOrRefreshUI(true);
    if (IsState(EGameState::MOVE_RAFT)) {
        co_await Until([] { return ScreenGame::_pInstance()->_pIsShowing(); });
        co_await engine::EndOfFrame();
    }
    // Parented to the raft at its origin, so the wood moves along with it.
    engine::Instantiate(*_woodPickupsPrefab,
                        {.parent = GameManager::_pRaft()->GetTransform(), .localPosition = Vec3()});
    GameManager::_pSafeHavenFtueIndex(LOOT_HAVEN);
    co_await Until([] { return Wood() >= WHEEL_WOOD; });

    Analytics::OnTutorialStepStart("Wheel_Chunk_Purchase");
    EnableTilesForPurchasing({WHEEL_TILE});
    ShowArrowAt(WHEEL_TILE, OVER_WHEEL_PRICE);
    co_await UntilUnlocked(WHEEL_TILE);
    Analytics::OnTutorialStepComplete("Wheel_Chunk_Purchase");
    HideArrow();
    ReachStage(FIRST_HAVEN);
}

void FtueController::PointAtWheel() {
    // Attached, because the raft may roll on with nobody in the wheel.
    if (const Ref<Tile> wheel = GetTileById(WHEEL_TILE)) {
        ShowArrow(wheel->GetTransform().Position() + OVER_WHEEL, wheel->GetTransform());
    }
}

// Shows the arrow while the raft stands still and hides it while it moves, over again for each
// stop on open water. It returns at once unless the state is MOVE_RAFT, so a caller still at a
// haven must wait for the departure first.
Routine FtueController::SailToHaven() {
    while (IsState(EGameState::MOVE_RAFT)) {
        PointAtWheel();
        // A raft that has been let go may still glide into the dock.
        co_await Until([] { return GameManager::IsRaftMoving() || !IsState(EGameState::MOVE_RAFT); });
        HideArrow();
        // Leaving this wait does not mean arrival: if the raft merely stopped, the state is still
        // MOVE_RAFT and the arrow comes back.
        co_await Until([] { return !GameManager::IsRaftMoving(); });
    }
    HideArrow();
}

Routine FtueController::SailToFirstHaven() {
    co_await Seconds(PAUSE_BEFORE_SAILING);
    Raft::_pIsMovementBlocked(false);
    co_await SailToHaven();

    const Ref<Tile> claw = GetTileById(CLAW_TILE);
    // After a resume the claw may already be owned, or the haven cleared, which is also the answer
    // when there is no haven. The looting lesson is then skipped.
    if (claw && !claw->_pIsUnlocked() && !IsHavenCleared()) co_await ClearFirstHaven();
    // ClearFirstHaven returns with the raft still blocked, so the block has to be lifted here
    // before sailing on.
    Raft::_pIsMovementBlocked(false);
    ReachStage(SAIL_ON);
}

// Leads the player ashore, back aboard and to the claw, holding the raft at the haven throughout.
Routine FtueController::ClearFirstHaven() {
    co_await UntilState(EGameState::SAFE_HAVEN);
    Analytics::OnTutorialStepStart("Safe_Haven_Cleared");
    // Blocked only after docking; any earlier and the raft could not reach the haven.
    Raft::_pIsMovementBlocked(true);
    _ftueStageType = EFtueStageType::SAFEHAVEN;
    ShowJumpIcon(HavenPosition() + AT_HAVEN_EDGE, false);
    co_await UntilPlayerDoes(EBehaviour::MOVE_ON_SAFE_HAVEN);

    HideJumpIcon();
    co_await Until(IsHavenCleared);
    _ftueStageType = EFtueStageType::NONE;
    ShowJumpIcon(HavenPosition() + AT_HAVEN_EDGE, true);
    co_await UntilPlayerDoes(EBehaviour::PLAYER_MOVE_ON_RAFT);
    Analytics::OnTutorialStepComplete("Safe_Haven_Cleared");

    Analytics::OnTutorialStepStart("Claw_Purchase");
    HideJumpIcon();
    // Offered only once the player is back on the raft with the loot.
    EnableTilesForPurchasing({CLAW_TILE});
    ShowArrowAt(CLAW_TILE, OVER_CLAW_PRICE);
    co_await UntilUnlocked(CLAW_TILE);
    Analytics::OnTutorialStepComplete("Claw_Purchase");
    HideArrow();
}

Routine FtueController::SailToRescueHaven() {
    GameManager::_pSafeHavenFtueIndex(RESCUE_HAVEN);
    Raft::_pIsMovementBlocked(false);
    co_await Seconds(PAUSE_BEFORE_SAILING);
    PointAtWheel();
    // The raft is usually still docked here, and SailToHaven would take that for an arrival and
    // end the step at once.
    co_await Until([] { return !IsState(EGameState::SAFE_HAVEN); });
    co_await SailToHaven();
    ReachStage(RESCUE);
}

// A haven without a helper completes the step without waiting. Otherwise the step ends as the
// survivor starts to jump, not on landing, which StageToResume allows for.
Routine FtueController::RescueSurvivor() {
    Raft::_pIsMovementBlocked(false);
    co_await UntilState(EGameState::SAFE_HAVEN);
    ShowArrow(GameManager::_pRaft()->GetTransform().Position() + OVER_BOW);
    Analytics::OnTutorialStepStart("Helper_Saved");
    if (GameManager::_pCurrentSafeHaven()->_pHasHelper()) co_await WaitForSurvivorToJump();
    Analytics::OnTutorialStepComplete("Helper_Saved");
    HideArrow();
    ReachStage(ASSIGN_HELPER);
}

// Keeps the raft still and the claw's assigner switched off until the helper works the wheel, then
// undoes both before saving the stage.
Routine FtueController::AssignHelper() {
    Raft::_pIsMovementBlocked(true);
    // The only helper must not be sent to the claw.
    const Ref<Tile> claw = GetTileById(CLAW_TILE);
    const Ref<HelperAssigner> clawAssigner = claw ? claw->GetComponentInChildren<HelperAssigner>() : nullptr;
    layout::SetActive(clawAssigner, false);
    co_await Seconds(PAUSE_AFTER_RESCUE);

    PointAtWheel();
    Analytics::OnTutorialStepStart("Helped_Assigned");
    // The wheel tile is looked up at each test instead of being held across the wait.
    co_await Until([this] { return GameManager::IsHelperWorkingTile(GetTileById(WHEEL_TILE)); });
    Analytics::OnTutorialStepComplete("Helped_Assigned");
    HideArrow();
    Raft::_pIsMovementBlocked(false);
    layout::SetActive(clawAssigner, true);
    ReachStage(BUY_BEACON);
}

Routine FtueController::BuyBeaconTile() {
    // Stays in force after this step; Complete lifts it.
    GameManager::_pBlockHavenSpawning(true);
    // A record that could not be read starts the raft anew, so the claw bought at the first haven may be locked
    // again; without it the beacon tile's wood never comes.
    const Ref<Tile> claw = GetTileById(CLAW_TILE);
    if (claw && !claw->_pIsUnlocked()) {
        EnableTilesForPurchasing({BEACON_TILE, CLAW_TILE});
    } else {
        EnableTilesForPurchasing({BEACON_TILE});
    }
    const Ref<Tile> beaconTile = GetTileById(BEACON_TILE);
    // Checked every frame because the right target changes as the claw catches something and wood
    // is collected or spent.
    while (!beaconTile->_pIsUnlocked()) {
        PointAtBeaconWork(*beaconTile);
        co_await engine::NextFrame();
    }
    HideArrow();
    ReachStage(REPAIR_BEACON);
}

// A catch in the claw comes first, then the beacon tile if there is any wood. With an empty claw,
// 3 wood points at the beacon tile and 0 hides the arrow.
void FtueController::PointAtBeaconWork(Tile& beaconTile) {
    const Ref<Tile> clawTile = GetTileById(CLAW_TILE);
    const Ref<Claw> claw = clawTile ? clawTile->GetComponent<Claw>() : nullptr;
    const bool hasCatch = claw && claw->_pHasPickups();
    if (!hasCatch && Wood() < 1) return HideArrow();
    engine::Transform& station = hasCatch ? claw->GetTransform() : beaconTile.GetTransform();
    // Attached to the station, so the arrow keeps its place while the raft moves.
    ShowArrow(station.Position() + OVER_STATION, station);
}

Routine FtueController::RepairBeacon() {
    // TakeOver has kept zombies off until now; from this step on they may board.
    Raft::_pIsZombieBoardingBlocked(false);
    Analytics::OnTutorialStepStart("SOS_FTUE_Complete");
    // Inactive beacons are searched too. If there is none, the step completes at once.
    if (const Ref<SosBeacon> beacon = engine::FindInScene<SosBeacon>(engine::Inactive::INCLUDE)) {
        while (!beacon->_pIsFixed()) {
            // The arrow appears only while the player has a coin to spend, and is updated each
            // frame as the purse changes.
            beacon->ToggleFtueArrow(CurrencyManager::_pCoins() > 0);
            co_await engine::NextFrame();
        }
        beacon->ToggleFtueArrow(false);
    }
    Analytics::OnTutorialStepComplete("SOS_FTUE_Complete");
    ReachStage(LAST_STAGE);
}

// Lifts every restriction the steps may have left, whichever stage the script resumed from. The
// raft and haven parts are skipped at home.
void FtueController::Complete() {
    const bool isOnVoyage = !GameManager::IsAtHomeSafeArea();
    if (isOnVoyage) {
        GameManager::SetupPurchasingForStage();
        GameManager::_pBlockHavenSpawning(false);
        Raft::_pIsMovementBlocked(false);
        Raft::_pIsZombieBoardingBlocked(false);
    }
    // The hint loops that may follow set this again.
    _isFtueActive = false;
    // Comes after the spawning block is lifted. It gives the voyage a haven where the beacon steps
    // left none, and keeps one that is already there.
    if (isOnVoyage && !GameManager::_pCurrentSafeHaven()) GameManager::SpawnSafeHaven();
    GameManager::_pSaveData()._data._isFtueComplete = true;
    engine::LogMessage("{} COMPLETE at stage {}", DEBUG_LOG_PREFIX, _stage);
}
