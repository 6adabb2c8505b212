/*
 * Follows tiles from being on offer, through payment, to being unlocked, and checks the price, the
 * card that shows it, the save, the blueprint slots and the level lock. A payment runs over game
 * time, so the tests let the clock run after Purchase or a push of the stick, then compare the
 * stock with what Owed still lists. Tests of the save end one process and start another, with the
 * stored data as the link between them.
 */
#include "raft/tiles/tile.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/world_canvas_walk.h"
#include "engine/reflection/enum_text.h"
#include "engine/render/camera.h"
#include "engine/system/preferences.h"
#include "raft/raft_test_helpers.h"
#include "raft/stations/claw.h"
#include "raft/tiles/tile_level_locked.h"
#include "raft/tiles/tile_locked.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/popups/home/screen_overlay_workbench.h"
#include "ui/popups/offers/screen_overlay_tile_ad.h"
#include "ui/popups/voyage/screen_overlay_tile_spawner.h"
#include "ui/screen_checks.h"

namespace {

using GlobalDefines::EResourceType;
using test::Owed;
using test::TileWithId;
using test::Wood;
using testing::ElementsAre;
using VeltoEngine::SaveData::SaveDataFacade;

TEST(TilePurchase, WalkingIntoATilePaysExactlyItsPriceAndOffersTheNext) {
    test::Game game({.wood = 12});
    game.RunUntilInControl();
    const Tile& claw = TileWithId("1_CLAW");
    EXPECT_TRUE(claw.GetLockedVisible());
    EXPECT_FALSE(TileWithId("D2").GetLockedVisible());

    game.finger.Push({1, 0});
    ASSERT_TRUE(game.RunUntil([&] { return claw._pIsUnlocked(); }, 5));
    game.finger.Release();
    // A second longer than the purchase needs, in which a payment running past its price would
    // show. The tile costs 5 wood, so 12 becomes 7.
    game.Run(1);
    EXPECT_EQ(Wood(), 7);
    EXPECT_TRUE(TileWithId("D2").GetLockedVisible());
}

TEST(TilePurchase, PaysOnlyTheTileFacedNeverTheNextNorTheSlotItOffers) {
    // The ring: from the wheel's tile, B2 is bought walking aft; B3 lies beyond it, and the slot A2 to port.
    test::Game game({.stage = 2, .raft = 3, .wood = 23, .metal = 21, .rope = 25});
    game.RunUntilInControl();
    const auto stock = [] {
        return std::vector{Wood(), ResourceManager::Count(EResourceType::METAL),
                           ResourceManager::Count(EResourceType::ROPE)};
    };
    game.PlacePlayer({-7, 0, -2.5f});
    game.finger.Push({0, -1});
    ASSERT_TRUE(game.RunUntil([] { return TileWithId("B2")._pIsUnlocked(); }, 10));
    game.finger.Release();
    game.Run(3);
    // B2 cost 12 wood and 2 rope: 23, 21, 25 became 11, 21, 23. B3 still owes its whole price, so
    // nothing went to the tile beyond.
    EXPECT_THAT(stock(), ElementsAre(11, 21, 23));
    EXPECT_THAT(Owed(TileWithId("B3")), ElementsAre(28, 12, 11));
    const Tile& slot = TileWithId("A2");
    EXPECT_TRUE(slot.GetLockedVisible() && slot._pTileSpawner());

    // Walking on over the new tile faces the next, which takes what it owes from the stock that is left.
    game.Walk({0, -1}, 1.5f);
    game.Run(4);
    // B3 takes what there is of each resource on its own: all 11 wood, which leaves 17 of 28 owed,
    // then its full 12 metal and 11 rope. Running out of wood does not hold up the other two.
    EXPECT_THAT(stock(), ElementsAre(0, 9, 12));
    EXPECT_THAT(Owed(TileWithId("B3")), ElementsAre(17, 0, 0));
    // The slot still has its spawner, so walking past it chose no blueprint.
    EXPECT_TRUE(TileWithId("A2")._pTileSpawner());
}

TEST(TilePurchase, ALongWaitWithNoStockNeverMakesItOverpay) {
    test::Game game;
    game.RunUntilInControl();
    Raft::_pIsZombieBoardingBlocked(true);
    Tile& claw = TileWithId("1_CLAW");
    claw.Purchase();
    // The payment stays open for three minutes with nothing to take. Time saved up in that wait
    // must not turn into a larger sum once wood arrives: 100 less the price of 5 leaves 95.
    game.Run(180, 0.05f);

    ResourceManager::AddResource(EResourceType::WOOD, 100, {});
    ASSERT_TRUE(game.RunUntil([&] { return claw._pIsUnlocked(); }, 5));
    EXPECT_EQ(Wood(), 95);
    EXPECT_THAT(Owed(claw), ElementsAre(0));
}

TEST(TilePurchase, StoppingAndStartingAgainDoesNotPayFaster) {
    test::Game game({.wood = 50});
    game.RunUntilInControl();
    Tile& claw = TileWithId("1_CLAW");
    // No game time passes between these calls. Of the price of 5, one unit may go in all, not one
    // for each start, so 4 are still owed.
    for (int i = 0; i < 4; ++i) {
        claw.Purchase();
        claw.StopPurchasing();
    }
    game.Run(1);
    EXPECT_THAT(Owed(claw), ElementsAre(4));
}

TEST(TilePurchase, AnAdTileOpensItsPopupAndTakesNoStock) {
    test::Game game({.wood = 50});
    game.RunUntilInControl();
    Tile& tile = TileWithId("D3");
    const auto popup = ScreenOverlayTileAd::_pInstance();
    tile.Purchase();
    game.Run(0.5f);
    ASSERT_TRUE(popup->_pIsShowing());

    tile.StopPurchasing();
    // The popup stays shut for about a second after the tile is left. A new try at 0.9 seconds
    // must not open it, while the one 0.2 seconds later does.
    game.Run(0.9f);
    tile.Purchase();
    game.Step(2);
    EXPECT_FALSE(popup->_pIsShowing());

    game.Run(0.2f);
    tile.Purchase();
    game.Run(1);
    ASSERT_TRUE(game.finger.Tap(popup, "OnBtnWatchAd"));
    EXPECT_TRUE(game.RunUntil([&] { return tile._pIsUnlocked(); }, 3));
    // The same 50 as at the start: watching the ad is the whole price.
    EXPECT_EQ(Wood(), 50);
}

TEST(TileCard, ListsOnlyWhatIsStillOwed) {
    test::Game game;
    game.RunUntilInControl();
    // Looks for a tile that asks for three resources, so that gaps can be tried in different
    // places on its card. Slots and ad tiles are passed over, as they are not bought with stock.
    const auto isPriced = [](const engine::Ref<Tile>& tile) {
        return tile && tile->_pRuntimeResourceRequirements()->size() == 3 && !tile->_pTileSpawner() && !tile->_pIsAd();
    };
    const auto found = std::ranges::find_if(GameManager::_pTiles(), isPriced);
    ASSERT_NE(found, GameManager::_pTiles().end());
    Tile& tile = **found;
    const auto prices = tile.GetTransform().Find("Locked/Panel/Canvas/Card/Prices");
    const struct {
        std::vector<int> owed;
        std::vector<std::string> shown;
    } cases[] = {
        {{40, 20, 20}, {"40", "20", "20"}}, {{40, 0, 18}, {"40", "18"}}, {{0, 4, 0}, {"4"}}, {{0, -3, 7}, {"7"}}};
    // Amounts of zero or below must leave no entry on the card: 0, -3 and 7 show just the 7.
    for (const auto& each : cases) {
        for (std::size_t i = 0; i < each.owed.size(); ++i) {
            (*tile._pRuntimeResourceRequirements())[i]._amount = each.owed[i];
        }
        // Redraws the card from the amounts written above. Each case leaves something owed, so the
        // tile stays locked.
        tile.TryUnlockOrRefreshUI(false);
        EXPECT_EQ(test::TextsOn(prices), each.shown) << testing::PrintToString(each.owed);
    }
}

/// The cards of the tiles' prices and level locks that the player would see through the main camera.
int CardsDrawn() {
    std::vector<engine::Ref<engine::SceneObject>> panels;
    for (const auto& price : engine::FindAllInScene<TileLocked>()) panels.push_back(&price->Owner());
    for (const auto& lock : engine::FindAllInScene<TileLevelLocked>()) panels.push_back(&lock->Owner());
    int drawn = 0;
    for (const auto& panel : panels) {
        for (const auto& canvas : panel->GetComponentsInChildren<engine::Canvas>()) {
            // A canvas counts when it is on top and has a rectangle on the main camera's screen,
            // so a card that exists but is out of view adds nothing.
            drawn += canvas->IsOnTop() && engine::DrawnScreenRect(*canvas, *GameManager::_pMainCamera()).has_value();
        }
    }
    return drawn;
}

TEST(TileCard, NoneIsDrawnThroughTheRescueAndTheLandingAtHomeAndTheyComeBackInPlay) {
    using enum GameManager::EGameState;
    test::Game game({.stage = 2, .raft = 3});
    game.RunUntilInControl();
    // Without cards to begin with, counting none during the cut scenes would prove nothing.
    ASSERT_GT(CardsDrawn(), 0);

    // The helicopter lands, takes everyone aboard and flies off, the raft out of sight; then home, where it lands.
    GameManager::SwitchGameState(HELICOPTER_RESCUE);
    int looks = 0;
    // At a quarter of a second a look, 400 looks allow 100 seconds of cut scene. Stopping at that
    // limit fails the check of the state below.
    while (GameManager::_pGameState() != RESUME_SAFE_AREA && looks < 400) {
        game.Run(0.25f);
        // The state is read again after the step, which may have moved on to the next one.
        if (GameManager::IsCutScene(GameManager::_pGameState())) {
            ++looks;
            EXPECT_EQ(CardsDrawn(), 0) << engine::ToText(GameManager::_pGameState()) << " at look " << looks;
        }
    }
    ASSERT_EQ(GameManager::_pGameState(), RESUME_SAFE_AREA);
    // More than 40 looks means that over 10 seconds of cut scene were really watched.
    EXPECT_GT(looks, 40);
    game.RunUntilInControl();
    EXPECT_GT(CardsDrawn(), 0) << "at home";
}

TEST(TileSave, PartPaidTilesAndBlueprintsComeBackAfterARestart) {
    test::InNewProcess([] {
        test::Game game({.raft = 5, .wood = 3});
        game.RunUntilInControl();
        test::BuildBlueprint("A2", SpawnType::Collection, TileType::Claw);
        // Only placed, not unlocked, so Purchase has a bill to work on. The 3 wood in stock pay
        // part of it and leave the tile locked for the save.
        test::PlaceBlueprint("C2", SpawnType::Collection, TileType::Claw).Purchase();
        game.Run(2);
        EXPECT_EQ(TileWithId("C2").GetComponent<Claw>()->_pSaveKey(), "c_0-7");
        // Keys are made of the tile's place on the raft, x then z with nothing between: A2 lies at
        // -14 and -7. The tile's own key has a dash in its prefix, which gives T--14-7.
        EXPECT_EQ(TileWithId("A2").GetComponent<Claw>()->_pSaveKey(), "c_-14-7");
    });
    test::InNewProcess([] {
        const test::Game game = test::Game::AsSaved();
        EXPECT_EQ(Wood(), 0);
        EXPECT_TRUE(TileWithId("A2")._pIsUnlocked());
        EXPECT_EQ(TileWithId("A2")._pSaveKey(), "T--14-7");
        EXPECT_EQ(TileWithId("A2").GetComponent<Claw>()->_pSaveKey(), "c_-14-7");
        EXPECT_FALSE(TileWithId("C2")._pIsUnlocked());
        EXPECT_TRUE(TileWithId("C2").GetLockedVisible());
        // A fresh claw on E2 shows the full price. Taking off the 3 wood paid before the restart
        // gives what C2 must still owe.
        std::vector<int> owed = Owed(test::PlaceBlueprint("E2", SpawnType::Collection, TileType::Claw));
        owed.front() -= 3;
        EXPECT_EQ(Owed(TileWithId("C2")), owed);
    });
}

TEST(TileSave, TilesSavedOnAnotherRaftAreForgottenSoItsWheelStillTurns) {
    // The second level has a raft of its own; a damaged stage then resumes on the raft of the list.
    test::InNewProcess([] {
        test::Game game({.stage = 1, .raft = 2, .homeTutorialStage = 4});
        game.RunUntilInControl();
        EXPECT_EQ(GameManager::_pRaft()->Name(), "Stage1");
        EXPECT_FALSE(TileWithId("B1")._pIsUnlocked());
    });
    test::InNewProcess([] {
        const test::TestEngine store;
        // Writes the stage straight into the preferences without starting a game, so the rest of
        // the save stays as the first process left it.
        engine::preferences::SetInt(GlobalDefines::SK_CURRENT_STAGE, 7);
        // Writes the value out before the process ends, so that the next one can read it.
        engine::preferences::Flush();
    });
    test::InNewProcess([] {
        test::Game game = test::Game::AsSaved();
        game.RunUntilInControl();
        EXPECT_EQ(GameManager::_pRaft()->Name(), "Raft2");
        // The save holds tiles of the Stage1 raft. Applied to Raft2, they could leave its starting
        // wheel locked.
        EXPECT_TRUE(TileWithId("0_STARTWHEEL")._pIsUnlocked());
    });
}

TEST(BlueprintSlot, TheFirstBlueprintIsTheJetAndTheStartingStockPaysForIt) {
    test::Game game({.stage = 1, .raft = 2, .homeTutorialStage = 4});
    game.RunUntilInControl();
    for (const engine::Ref<Tile>& tile : GameManager::_pTiles()) {
        // Compares two truths: C2 must be on offer and every other tile must not be.
        EXPECT_EQ(tile->GetLockedVisible(), tile->_pId() == "C2") << tile->Name();
    }
    const auto popup = ScreenOverlayTileSpawner::_pInstance();
    game.finger.Push({0, -1});
    ASSERT_TRUE(game.RunUntil([&] { return popup->_pIsShowing(); }, 5));
    EXPECT_EQ(popup->_pTileSpawner()->_movementTileType, TileType::JetEngine);
    // Blank stands for a kind with nothing to offer.
    EXPECT_EQ(popup->_pTileSpawner()->_collectionTileType, TileType::Blank);
    popup->SpawnMovementTile();
    EXPECT_THAT(Owed(TileWithId("C2")), ElementsAre(2, 1));

    // The stick is still held from the walk to the slot and the save names no stock of its own, so
    // the 2 and 1 owed come out of what a new game gives.
    ASSERT_TRUE(game.RunUntil([] { return TileWithId("C2")._pIsUnlocked(); }, 5));
    game.Run(0.5f);
    EXPECT_FALSE(popup->_pIsShowing());
    EXPECT_TRUE(GameManager::IsRaftMoving());
    EXPECT_TRUE(TileWithId("B1").GetLockedVisible());
}

TEST(BlueprintSlot, OffersOnlyWhatIsOwnedAndForgetsAnOfferThatNoLongerHolds) {
    test::Game game({.raft = 5});
    TileSpawner& slot = *TileWithId("C2")._pTileSpawner();
    // The choice is drawn anew on each call; ten draws give a type that is not owned a fair chance
    // to show up.
    for (int i = 0; i < 10; ++i) {
        slot.ChooseTileTypes();
        EXPECT_THAT(slot._movementTileType, testing::AnyOf(TileType::Wheel, TileType::JetEngine));
        EXPECT_EQ(slot._defenceTileType, TileType::Armory);
        EXPECT_EQ(slot._collectionTileType, TileType::Claw);
    }
    // The last draw offered the armory. With its purchase gone, the slot must drop that offer and
    // fall back to Blank.
    SaveDataFacade::DeleteKey(ScreenOverlayWorkbench::PurchaseKey("Armory"));
    slot.ChooseTileTypes();
    EXPECT_EQ(slot._defenceTileType, TileType::Blank);
}

TEST(LevelLock, KeepsEvenAFreeTileShutUntilHomeReachesItsLevel) {
    test::Game game({.atHome = true, .survivorsAtHome = 1});
    game.RunUntilInControl();
    EXPECT_TRUE(TileWithId("2B_BLANK")._pIsUnlocked());
    EXPECT_TRUE(TileWithId("3B_WORKBENCH").GetLockedVisible());

    Tile& waiting = TileWithId("5B_BLANK");
    // Asking for the tile to be made purchasable has no effect while its level lock holds: it
    // stays disabled, locked and without a visible price.
    waiting.EnablePurchasing(true);
    EXPECT_TRUE(waiting._pIsPurchasingDisabled());
    EXPECT_FALSE(waiting._pIsUnlocked() || waiting.GetLockedVisible());

    waiting.GetLevelUpTile()->UnlockedByLevel();
    // With the lock lifted, the refresh opens the tile without any call to Purchase, as it costs
    // nothing.
    GameManager::RefreshTiles();
    EXPECT_TRUE(waiting._pIsUnlocked());
}

}  // namespace
