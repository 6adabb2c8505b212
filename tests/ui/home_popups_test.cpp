/*
 * Plays through the popups that open at home: shops, armory, workbench, purchase card and the
 * prompt to leave. Each test starts a game from a chosen state, advances time itself with Step and
 * Run, taps buttons by handler name, and compares coins, stock, save data and the texts on screen.
 * Visit brings the player to a building on foot so that its popup opens, and WalkAway takes them
 * off it again. What a tap sets going needs time to play out, so the waits between the steps
 * matter as much as the steps do.
 */
#include <csignal>

#include "characters/character_base.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_rect.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/display/screen.h"
#include "engine/render/renderer.h"
#include "game/game_manager.h"
#include "game/save_data.h"
#include "game/voyage/raft.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_manager.h"
#include "raft/stations/sos_beacon.h"
#include "raft/tiles/tile.h"
#include "ui/popups/home/screen_overlay_armory.h"
#include "ui/popups/home/screen_overlay_blueprint_purchased.h"
#include "ui/popups/home/screen_overlay_leave_home_safe_area.h"
#include "ui/popups/home/screen_overlay_market.h"
#include "ui/popups/home/screen_overlay_workbench.h"
#include "ui/popups/home/workbench_item.h"
#include "ui/screen_checks.h"

namespace {

using engine::Ref;
using test::SETTLE_SECONDS;
using test::TextsOn;
using testing::Contains;
using testing::IsSupersetOf;
using enum GlobalDefines::EResourceType;

constexpr int TOP_LEVEL_SURVIVORS = 500;

/// Builds a building at home, and walks up to it from the street.
void Visit(test::Game& game, std::string_view tileId) {
    game.RunUntilInControl();
    const Ref<Tile> tile = GameManager::GetTileById(tileId);
    // A tile that the starting state has already opened is left as it is, so Unlock runs just for
    // a locked one.
    if (!tile->_pIsUnlocked()) tile->Unlock(true);
    game.Run(1);
    // The player is set down six units short of the tile and covers the rest with the stick, so
    // the tile is entered by ordinary movement.
    game.PlacePlayer(tile->GetTransform().Position() - engine::FORWARD * 6.0f);
    game.Step(2);
    game.Walk({0, 1}, 0.7f);
    game.Run(SETTLE_SECONDS);
}

// Goes back the way Visit came, for 0.8 seconds against the 0.7 of the approach. No settling time
// follows, so a check right after it sees the popup as it is when the walk ends.
void WalkAway(test::Game& game) {
    game.Walk({0, -1}, 0.8f);
}

/// Drags the workbench's list along until a blueprint's button can be tapped, and taps it.
bool Buy(test::Game& game, const std::string& name, std::string_view function) {
    // Bounds the search: a row that is missing, or whose button cannot be tapped, ends in false
    // after twelve drags instead of looping forever.
    constexpr int MOST_DRAGS = 12;
    for (int drags = 0; drags < MOST_DRAGS; ++drags) {
        for (const auto& row : ScreenOverlayWorkbench::_pInstance()->GetComponentsInChildren<WorkbenchItem>()) {
            // The first text of a row is taken as its name, so each row must show at least one
            // text. True means that the tap landed, not that anything was bought.
            if (TextsOn(row).front() == name && game.finger.Tap(row, function)) return true;
        }
        // Pulls the list 100 pixels to the left, then lets a second pass so that the rows are
        // tried again at rest.
        game.finger.Drag({400, 200}, {300, 200});
        game.Run(1);
    }
    return false;
}

// A bundle is 5 wood for 1 coin, and 18 wood holds three of them. The single sale leaves 13 wood,
// selling all takes two more bundles at once, and the end is 3 wood and 3 coins.
TEST(Market, SellsWholeBundlesAndLeavesThePlayerInTheirOwnPose) {
    test::Game game({.atHome = true, .wood = 18, .rope = 3, .survivorsAtHome = TOP_LEVEL_SURVIVORS});
    Visit(game, "WOOD_SHOP");
    const auto market = ScreenOverlayMarket::_pInstance();
    const int wood = ResourceManager::Count(WOOD);
    ASSERT_EQ(wood, 18);
    EXPECT_THAT(TextsOn(market), IsSupersetOf({"Wood Shop", "5", "1", "15", "3"}));

    ASSERT_TRUE(game.finger.Tap(market, "OnBtnExchangeCoinForBaseResource"));
    EXPECT_EQ(ResourceManager::Count(WOOD), 13);
    ASSERT_TRUE(game.finger.Tap(market, "OnBtnExchangeCoinForAllResource"));
    game.Run(1.5f);
    EXPECT_FALSE(game.finger.Tap(market, "OnBtnExchangeCoinForAllResource"));
    // The single-bundle button still takes a tap with 3 wood in stock, but must sell nothing, as
    // the counts below confirm.
    ASSERT_TRUE(game.finger.Tap(market, "OnBtnExchangeCoinForBaseResource"));
    game.Run(1);
    EXPECT_EQ(ResourceManager::Count(WOOD), 3);
    EXPECT_EQ(CurrencyManager::_pCoins(), 3);

    WalkAway(game);
    EXPECT_FALSE(market->_pIsShowing());

    // The same stock as at the last shop, but another price.
    Visit(game, "ROPE_SHOP");
    // The same popup object serves both shops, so its texts must be filled in anew for each tile.
    // The 3 rope in stock fall short of a bundle of 5, which brings up the "Need" text.
    EXPECT_THAT(TextsOn(market), IsSupersetOf({"Rope Shop", "Need 5 Rope", "2"}));

    // With no frame in between, in which the animator would use the flag up.
    market->OnBtnClose();
    EXPECT_FALSE(GameManager::_pPlayer()->_pAnimator()->GetBool(GlobalDefines::ANIM_IS_UPGRADING_BAT));
}

// The first upgrade costs 40 and the second 100. From 139 coins the first leaves 99, one short, so
// the second tap lands but changes nothing. One more coin makes it exactly 100, and the upgrade
// leaves 0.
TEST(Armory, UpgradesForExactlyThePriceUpToTheLastLevel) {
    test::Game game({.atHome = true, .coins = 139});
    Visit(game, "6B_WEAPONSLAB");
    const auto armory = ScreenOverlayArmory::_pInstance();
    ASSERT_TRUE(game.finger.Tap(armory, "OnBtnUpgrade"));
    game.Run(4);
    ASSERT_TRUE(game.finger.Tap(armory, "OnBtnUpgrade"));
    EXPECT_EQ(CurrencyManager::_pCoins(), 99);
    EXPECT_THAT(TextsOn(armory), IsSupersetOf({"Lvl 2", "Damage: 2", "100"}));

    // This coin travels as an icon and counts on landing, hence the second of waiting before the
    // next tap.
    CurrencyManager::AddCoinUI({}, 1);
    game.Run(1);
    ASSERT_TRUE(game.finger.Tap(armory, "OnBtnUpgrade"));
    game.Run(4);
    EXPECT_EQ(CurrencyManager::_pCoins(), 0);
    // The stored level counts from zero, so 2 in the save data is "Lvl 3" on screen.
    EXPECT_EQ(GameManager::_pSaveData()._data._armoryBatLevel, 2);
    EXPECT_THAT(TextsOn(armory), IsSupersetOf({"Lvl 3", "---"}));
    EXPECT_FALSE(game.finger.Tap(armory, "OnBtnUpgrade"));
}

TEST(Armory, AnUpgradeThatIsCutShortSurvivesTheAppBeingKilled) {
    test::InNewProcess(
        [] {
            test::Game game({.atHome = true, .coins = 50});
            Visit(game, "6B_WEAPONSLAB");
            ASSERT_TRUE(game.finger.Tap(ScreenOverlayArmory::_pInstance(), "OnBtnUpgrade"));
            ASSERT_TRUE(game.finger.Tap(ScreenOverlayArmory::_pInstance(), "OnBtnClose"));
            // Losing focus is what makes the game save here, while the upgrade has been paid for
            // but not played out.
            game->SetFocus(false);
            // SIGKILL cannot be caught, so no destructor or exit handler gets to write anything
            // more. The second process finds just what was on disk by now: 50 - 40 = 10 coins and
            // the raised level.
            std::raise(SIGKILL);
        },
        SIGKILL);
    test::InNewProcess([] {
        const test::Game game = test::Game::AsSaved();
        EXPECT_EQ(CurrencyManager::_pCoins(), 10);
        EXPECT_EQ(GameManager::_pSaveData()._data._armoryBatLevel, 1);
    });
}

TEST(Workbench, SellsForCoinsForAVideoAndForNothing) {
    test::Game game({.stage = 1, .atHome = true, .coins = 60, .homeTutorialStage = 4});
    Visit(game, ScreenOverlayWorkbench::TILE_ID);
    game.Run(2);
    const auto card = ScreenOverlayBlueprintPurchased::_pInstance();
    // Call this straight after a successful Buy, while the card is up. It also dismisses the card
    // and waits, so that the next Buy can reach the list again.
    const auto expectBought = [&](const std::string& name, int coinsLeft) {
        EXPECT_TRUE(ScreenOverlayWorkbench::IsBluePrintPurchased(name));
        EXPECT_EQ(CurrencyManager::_pCoins(), coinsLeft);
        EXPECT_THAT(TextsOn(card), Contains(name));
        game.Run(2);
        EXPECT_TRUE(game.finger.Tap(card, "OnBtnOK"));
        game.Run(2);
    };

    // The tutorial has scrolled the list to it.
    ASSERT_TRUE(Buy(game, "Armory", "TryPurchaseBluePrint"));
    expectBought("Armory", 60);
    // The video route must leave the 60 coins alone, whereas the Treadmill after it takes 50 of
    // them.
    ASSERT_TRUE(Buy(game, "Tree Farm", "TryPurchaseViaRV"));
    expectBought("Tree Farm", 60);
    ASSERT_TRUE(Buy(game, "Treadmill", "TryPurchaseBluePrint"));
    expectBought("Treadmill", 10);

    // The tap lands, so Buy returns true, yet the 10 coins left buy nothing and stay where they
    // are.
    ASSERT_TRUE(Buy(game, "Spike Trap", "TryPurchaseBluePrint"));
    EXPECT_FALSE(ScreenOverlayWorkbench::IsBluePrintPurchased("Spike Trap"));
    EXPECT_EQ(CurrencyManager::_pCoins(), 10);
    EXPECT_EQ(ScreenOverlayWorkbench::_pInstance()->GetComponentsInChildren<WorkbenchItem>().size(), 9u);

    // The list takes touches, but the stick works beside it.
    WalkAway(game);
    EXPECT_FALSE(ScreenOverlayWorkbench::_pInstance()->_pIsShowing());
}

/// Gives the screen a shape for one test, and the usual one back.
class ScreenShaped : public testing::TestWithParam<glm::ivec2> {
protected:
    // The size is set before the test body creates its game, so the screens are laid out in this
    // shape from the start. TearDown also runs after a failed ASSERT, which keeps the shape from
    // leaking into later tests.
    void SetUp() override { engine::screen::SetSize(GetParam()); }
    void TearDown() override { engine::screen::SetSize(engine::screen::DEFAULT_SIZE); }
};

INSTANTIATE_TEST_SUITE_P(, ScreenShaped, testing::Values(glm::ivec2{540, 960}, glm::ivec2{540, 1260}),
                         [](const auto& each) {
                             return std::to_string(each.param.x) + "x" + std::to_string(each.param.y);
                         });

/// The box on screen around the parts of a drawing.
engine::Rect Outline(engine::Ref<engine::Transform> drawing) {
    // Starts from a real part, as an empty box at the origin would stretch the result to (0, 0).
    // The drawing therefore needs at least one image.
    engine::Rect box = drawing->GetComponentInChildren<engine::Image>()->GetComponent<engine::UiRect>()->WorldRect();
    for (const auto& image : drawing->GetComponentsInChildren<engine::Image>()) {
        const engine::Rect part = image->GetComponent<engine::UiRect>()->WorldRect();
        const engine::Vec2 min = glm::min(box.Min(), part.Min());
        const engine::Vec2 max = glm::max(box.Max(), part.Max());
        box = {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    return box;
}

/// How far a point lies outside a rectangle.
float DistanceOutside(engine::Vec2 point, const engine::Rect& rect) {
    // Clamping gives the nearest point of the rectangle, which is the point itself when it lies
    // inside, for a distance of 0. For a rectangle from (0, 0) to (100, 50), the point (103, 54)
    // clamps to (100, 50) and lies 5 outside.
    return glm::length(point - glm::clamp(point, rect.Min(), rect.Max()));
}

/// Once the jet engine is bought, the tutorial's hand sends the player on by pointing at the close button: close
/// enough to read as pointing at it, and never over it, at any moment of its tap.
TEST_P(ScreenShaped, TheWorkbenchsHandPointsAtTheCloseButtonWithoutCoveringIt) {
    test::Game game({.stage = 0, .atHome = true, .wood = 6, .survivorsAtHome = 1, .homeTutorialStage = 2});
    Visit(game, ScreenOverlayWorkbench::TILE_ID);
    game.Run(1);
    ASSERT_TRUE(Buy(game, ScreenOverlayWorkbench::JET_ENGINE, "TryPurchaseBluePrint"));
    game.Run(2);
    ASSERT_TRUE(game.finger.Tap(ScreenOverlayBlueprintPurchased::_pInstance(), "OnBtnOK"));
    game.Run(1);

    const auto close = test::Finger::FindButton(ScreenOverlayWorkbench::_pInstance(), "OnBtnClose");
    const auto hand = close->GetTransform().Find("Hand");
    ASSERT_TRUE(hand->Owner().IsActive()) << "the tutorial shows it";
    const engine::Rect button = close->GetComponent<engine::UiRect>()->WorldRect();
    const engine::Rect screen{0, 0, float(GetParam().x), float(GetParam().y)};
    constexpr float NEAR_ENOUGH = 16;
    EXPECT_LE(DistanceOutside(engine::Vec2(hand->Position()), button), NEAR_ENOUGH);
    // The hand moves as it taps, so its outline is taken afresh on each frame of a whole second; a
    // single look could miss the moment of an overlap.
    for (float seconds = 0; seconds < 1; seconds += test::TestEngine::FRAME) {
        game.Step();
        const engine::Rect glove = Outline(hand->Find("Glove"));
        ASSERT_FALSE(glove.Overlaps(button)) << "at " << seconds << " s";
        ASSERT_TRUE(screen.Contains(glove.Min()) && screen.Contains(glove.Max())) << "at " << seconds << " s";
    }
    EXPECT_TRUE(game.finger.Tap(close)) << "nothing lies over it";
}

/// The pad is painted no wider than the circle of its stand point, and all of that circle counts: a table of points
/// around its centre, some just inside the rim, some just past it.
TEST(LeaveHome, OpensWhereverThePlayerStandsInsideThePaintedCircle) {
    test::Game game({.atHome = true});
    game.RunUntilInControl();
    const auto popup = ScreenOverlayLeaveHomeSafeArea::_pInstance();
    const auto circle =
        GameManager::GetTileById("SAFE_AREA_HELI_ACTION_CIRCLE")->GetComponent<SosBeacon>()->_pActionCircle();
    const engine::Bounds painted = circle->GetComponent<engine::Renderer>()->WorldBounds();
    // Extents are half sizes, so the larger horizontal one is the radius of the painted circle;
    // its height does not matter.
    const float rim = std::max(painted.extents.x, painted.extents.z);
    const engine::Vec3 centre = circle->GetTransform().Position();
    const auto standAt = [&](engine::Vec3 place) {
        GameManager::_pPlayer()->_pNavMeshAgent()->Warp(place);
        game.Run(SETTLE_SECONDS);
        // Confirms that the warp put the player where the case wants them, since a shifted landing
        // would test another point.
        EXPECT_THAT(GameManager::_pPlayer()->_pPosition(), test::Near(place, 0.05f)) << "on the deck";
    };

    struct Case {
        float ofRim;
        bool opens;
    };
    for (const Case each : {Case{0, true}, {0.5f, true}, {0.95f, true}, {1.1f, false}, {1.5f, false}}) {
        for (const float degrees : {0, 60, 135, 200, 290}) {
            const engine::Vec3 place =
                centre + engine::AngleAxis(degrees, engine::UP) * engine::Vec3(0, 0, each.ofRim * rim);
            // Stepping away first closes the popup, so that each point has to open it by itself
            // instead of finding it still open from the last one.
            standAt(centre + engine::Vec3(0, 0, 3));
            ASSERT_FALSE(popup->_pIsShowing()) << "far from the pad";
            standAt(place);
            EXPECT_EQ(popup->_pIsShowing(), each.opens) << each.ofRim << " of the rim, at " << degrees << " degrees";
        }
    }
}

TEST(LeaveHome, ACancelKeepsItAwayForAWhileAndAVideoTakesAHelperAlong) {
    test::Game game({.atHome = true});
    game.RunUntilInControl();
    const auto popup = ScreenOverlayLeaveHomeSafeArea::_pInstance();
    game.PlacePlayer({7, 0, -21});
    game.Run(SETTLE_SECONDS);

    popup->Hide();
    popup->Hide();
    popup->Show();
    // A hide left over from the two calls above would close the popup some frames later, so it is
    // watched on each frame and not just at the end.
    for (int frame = 0; frame < 30; ++frame) {
        game.Step();
        ASSERT_TRUE(popup->_pIsShowing());
    }

    ASSERT_TRUE(game.finger.Tap(popup, "OnBtnCancel"));
    game.Run(1.8f);
    EXPECT_FALSE(popup->_pIsShowing());
    // The player has not moved off the pad, so the popup comes back by itself: still away 1.8
    // seconds after the cancel, and ready for a tap at 2.8.
    game.Run(1);

    ASSERT_TRUE(game.finger.Tap(popup, "OnBtnContinueWithHelper"));
    EXPECT_EQ(GameManager::_pGameState(), GameManager::EGameState::HELICOPTER_LEAVE_HOME_SAFE_AREA);
    game.Run(SETTLE_SECONDS);
    EXPECT_FALSE(popup->_pIsShowing());
    // Waits for the next level to be initialised before asking where the game is, as the tap above
    // has only begun the departure.
    ASSERT_TRUE(game.RunUntil([] { return GameManager::_pIsInitialised() && !GameManager::IsAtHomeSafeArea(); }));
    EXPECT_EQ(GameManager::_pHelpersOnRaft().size(), 1u);
}

}  // namespace
