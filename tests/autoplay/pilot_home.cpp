/*
 * Plays the visits home: buys blueprints, calls at the shops and the armory, and sets out again. A
 * chore gives false when it has nothing to do, so that the caller can try another. Buying a
 * blueprint takes two chores in separate calls: UseWorkbench walks to the tile that opens the
 * popup, and BuyBlueprint then works inside it. The shared list of shunned things keeps the player
 * from going straight back to the same spot, while LeaveHome goes by the time since arrival and
 * the tutorial's arrow.
 */
#include "autoplay/pilot.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/scene/scene.h"
#include "game/hud_cues.h"
#include "game/voyage/raft.h"
#include "raft/economy/currency_manager.h"
#include "raft/stations/sos_beacon.h"
#include "raft/tiles/tile.h"
#include "ui/popups/home/armory_reveal.h"
#include "ui/popups/home/screen_overlay_armory.h"
#include "ui/popups/home/screen_overlay_leave_home_safe_area.h"
#include "ui/popups/home/screen_overlay_market.h"
#include "ui/popups/home/screen_overlay_workbench.h"
#include "ui/popups/home/shop_reveal.h"
#include "ui/popups/home/workbench_item.h"
#include "ui/tutorial/ftue_controller.h"

using engine::Ref;
using engine::Vec2;
using hud_cues::IsShowing;
using test::Finger;

namespace autoplay {
namespace {

// In seconds, more than eleven days, so a thing shunned for this long is not tried again during
// the visit.
constexpr float WHOLE_VISIT = 1e6f;
/// Time for a level-up to play out and for the farms to start.
constexpr double SHORTEST_VISIT_SECONDS = 15;
constexpr int HOME_TUTORIAL_LEAVING_STAGE = 3;

// Gives the first match in list order, not the cheapest: with 50 coins and unbought blueprints at
// 80, 40 and 30, the one at 40 is returned. Null means that there is nothing to buy, which keeps
// both workbench chores from starting.
const BlueprintAttributes* FindAffordableBlueprint() {
    for (const auto* list :
         {&GameManager::_pMovementTiles(), &GameManager::_pDefenceTiles(), &GameManager::_pCollectionTiles()}) {
        for (const GameManager::BlueprintParams& each : *list) {
            const BlueprintAttributes* blueprint = each._pWorkbenchAttributes;
            if (blueprint->_workbenchCost <= CurrencyManager::_pCoins() &&
                !ScreenOverlayWorkbench::IsBluePrintPurchased(blueprint->_workbenchName)) {
                return blueprint;
            }
        }
    }
    return nullptr;
}

// The row is recognised by its displayed title, which has to equal the blueprint's name exactly.
// Null when no row carries it.
Ref<engine::Button> FindBuyButton(const BlueprintAttributes& blueprint) {
    for (const Ref<WorkbenchItem>& row : engine::FindAllInScene<WorkbenchItem>()) {
        const auto isTitle = [&](const Ref<engine::Text>& text) { return text->GetText() == blueprint._workbenchName; };
        if (std::ranges::none_of(row->GetComponentsInChildren<engine::Text>(), isTitle)) continue;
        // Blueprints paid for with a video have a different handler behind their button.
        const bool isVideo = blueprint._workbenchCost == WorkbenchItem::COST_VIDEO;
        return Finger::FindButton(row, isVideo ? "TryPurchaseViaRV" : "TryPurchaseBluePrint");
    }
    return nullptr;
}

// Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 200) and (300,
// 260) give (200, 230).
Vec2 CentreOf(const engine::UiRect& rect) {
    const auto corners = rect.WorldCorners();
    return Vec2(corners[0] + corners[2]) / 2.0f;
}

}  // namespace

bool Pilot::TakeFirstSteps() {
    if (FtueController::GetSafeAreaFtueStage() > 0) return false;
    _session.Wait(1);
    // If the player already stands within 3 of the starting point, the goal moves 7 further along
    // z. Repeated calls therefore walk to and fro between the two points until the tutorial's
    // stage rises.
    const engine::Vec3 start = GameManager::_pRaft()->GetTransform().TransformPoint({0, 0, -21});
    _walker.WalkTo(start + engine::Vec3(0, 0, FlatDistance(start, PlayerPosition()) < 3 ? 7 : 0));
    _finger.Release();
    return true;
}

bool Pilot::UseWorkbench() {
    const Ref<Tile> bench = GameManager::GetTileById("3B_WORKBENCH");
    if (!bench->_pIsUnlocked() || IsShunned(bench) || !FindAffordableBlueprint()) return false;
    _session.Say("go to the workbench");
    // It opens only as the player steps onto its tile.
    if (GameManager::_pPlayer()->_pTileUnderFoot() == bench) {
        _walker.WalkTo(GameManager::GetTileById("2B_BLANK")->GetTransform().Position());
    }
    _walker.WalkTo(bench->GetTransform().Position());
    _finger.Release();
    // Shunned whether or not the popup came up, or the player would keep stepping on and off the
    // tile.
    Shun(bench, 20);
    return true;
}

bool Pilot::BuyBlueprint() {
    const auto bench = ScreenOverlayWorkbench::_pInstance();
    // Here the shunned thing is the popup, not the tile that UseWorkbench shuns, so the two pauses
    // run separately.
    const BlueprintAttributes* blueprint = IsShowing(bench) && !IsShunned(bench) ? FindAffordableBlueprint() : nullptr;
    if (!blueprint) return false;
    _finger.Release();
    _session.Wait(1.5f);
    _session.Say("buy the blueprint " + blueprint->_workbenchName);

    // The button is looked up afresh on each pass, because a drag moves the rows. A failed tap is
    // taken to mean that the row is out of view.
    for (int swipes = 0; swipes < 8 && IsShowing(bench); ++swipes) {
        const Ref<engine::Button> button = FindBuyButton(*blueprint);
        if (!button) break;
        if (_finger.Tap(button)) {
            _session.observer.Saw("workbench " + blueprint->_workbenchName);
            _session.Wait(0.5f);
            return true;
        }
        // Drags the list by the button's distance from its centre, at most 230 either way. With
        // the centre at 540, a button at 900 gives -360, cut to -230, so the finger moves left and
        // pulls the row in; one at 440 gives a drag of 100 to the right.
        const Vec2 list = CentreOf(bench->GetComponentInChildren<engine::ScrollView>()->GetRect());
        _finger.Drag(list, list + Vec2(std::clamp(list.x - CentreOf(button->GetRect()).x, -230.0f, 230.0f), 0));
    }
    // Reached when the row is missing, the popup has closed or eight swipes were not enough. The
    // pause lets other chores have their turn.
    Shun(bench, 20);
    return true;
}

bool Pilot::VisitShop() {
    for (const Ref<ShopReveal>& shop : engine::FindAllInScene<ShopReveal>()) {
        if (IsShunned(shop) || !Walker::CanReach(shop->GetTransform().Position(), 2)) continue;
        // Shunned before the walk, so that a shop that cannot be entered or has nothing to sell is
        // still visited just once. Each call deals with one shop.
        Shun(shop, WHOLE_VISIT);
        _session.Say("go to " + shop->ToString());
        _walker.WalkTo(shop->GetTransform().Position());
        _finger.Release();
        _session.Wait(0.5f);
        TapIn(ScreenOverlayMarket::_pInstance(),
              _session.Roll() < 0.5f ? "OnBtnExchangeCoinForBaseResource" : "OnBtnExchangeCoinForAllResource");
        _session.Wait(1.5f);
        return true;
    }
    return false;
}

bool Pilot::VisitArmory() {
    const auto armory = engine::FindInScene<ArmoryReveal>();
    if (!armory || IsShunned(armory) || !Walker::CanReach(armory->GetTransform().Position(), 2)) return false;
    // As with the shops, one attempt is all the armory gets, even if the upgrade cannot be tapped.
    Shun(armory, WHOLE_VISIT);
    _session.Say("go to the armory");
    _walker.WalkTo(armory->GetTransform().Position());
    _finger.Release();
    _session.Wait(0.5f);
    if (TapIn(ScreenOverlayArmory::_pInstance(), "OnBtnUpgrade")) _session.Wait(4);
    return true;
}

bool Pilot::LeaveHome() {
    // Below this stage the tutorial still needs the player at home.
    if (FtueController::GetSafeAreaFtueStage() < HOME_TUTORIAL_LEAVING_STAGE) return false;
    const auto pad = engine::FindInScene<SosBeacon>();
    const Ref<engine::SceneObject> arrow = engine::FindInScene<FtueController>()->_pArrow();
    // A hinted tile that the player can no longer pay for waits for a later visit, as it would for a person.
    const bool isSentElsewhere = arrow->IsActive() && !IsHintOutOfReach(*arrow) &&
                                 FlatDistance(arrow->GetTransform().Position(), pad->GetTransform().Position()) >
                                     GlobalDefines::TILE_SIZE / 2.0f;
    // Checked ahead of the wait for the arrow below, so that an early call returns at once and
    // leaves the time to other chores.
    if (SecondsHere() < SHORTEST_VISIT_SECONDS) return false;
    // The tutorial pauses between its steps, so only a lull that lasts means that it has nothing more to ask.
    if (isSentElsewhere) return false;
    // If the arrow comes back within the five seconds, the turn ends here, and the next round can
    // follow it.
    if (FtueController::_pIsFtueActive() && !arrow->IsActive() &&
        _session.WaitUntil([&] { return arrow->IsActive(); }, 5)) {
        return true;
    }

    _session.Say("leave home");
    const auto popup = ScreenOverlayLeaveHomeSafeArea::_pInstance();
    _walker.WalkTo(pad->_pActionCircle()->GetTransform().Position());
    _finger.Release();
    _session.Wait(0.5f);
    // Half the time the helper's button is tried first. If it cannot be tapped, the plain one
    // below is used, so the player is not stuck without a helper to take.
    if (_session.Roll() < 0.5f && TapIn(popup, "OnBtnContinueWithHelper")) return true;
    TapIn(popup, "OnBtnContinue");
    return true;
}

}  // namespace autoplay
