#include "raft/stations/sos_beacon.h"

#include "raft/economy/chest.h"
#include "raft/economy/currency_manager.h"
#include "raft/raft_test_helpers.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/popups/voyage/screen_overlay_return_to_home_safe_area.h"

namespace {

using VeltoEngine::SaveData::SaveDataFacade;

SosBeacon& Beacon() {
    return *engine::FindInScene<SosBeacon>();
}

void BuildBeacon(test::Game& game) {
    game.RunUntilInControl();
    Raft::_pIsZombieBoardingBlocked(true);
    test::TileWithId("RAFT_SOS").Unlock(true);
    game.Step();
}

void StandAtBeacon(test::Game& game) {
    game.PlacePlayer(Beacon()._pActionCircle()->GetTransform().Position());
}

TEST(Beacon, TakesWhatThePlayerHasAndRemembersItOverARestart) {
    test::InNewProcess([] {
        test::Game game({.raft = 2, .wood = 25, .coins = 3});
        BuildBeacon(game);
        EXPECT_EQ(Beacon().GetTotalRepairCost(), 30);
        EXPECT_GE(Beacon().GetComponentInChildren<Chest>()->_pCurrencyAmount(), 10);
        StandAtBeacon(game);
        game.Run(10);
        EXPECT_EQ(test::Wood(), 5);
        EXPECT_EQ(CurrencyManager::_pCoins(), 0);
    });
    test::InNewProcess([] {
        test::Game game = test::Game::AsSaved();
        game.RunUntilInControl();
        EXPECT_EQ(Beacon().GetTotalRepairCost(), 7);
        CurrencyManager::AddCoin({}, 9);
        game.Run(1.5f);
        StandAtBeacon(game);
        ASSERT_TRUE(game.RunUntil([] { return Beacon()._pIsFixed(); }, 5));
        EXPECT_EQ(CurrencyManager::_pCoins(), 2);

        const auto popup = ScreenOverlayReturnToHomeSafeArea::_pInstance();
        EXPECT_TRUE(game.RunUntil([&] { return popup->_pIsShowing(); }, 1));
        game.PlacePlayer({0, 0, 0});
        EXPECT_TRUE(game.RunUntil([&] { return !popup->_pIsShowing(); }, 1));
    });
}

TEST(Beacon, CanBeFinishedAfterSteppingOffDuringTheLastUnit) {
    test::Game game({.coins = 2});
    BuildBeacon(game);
    StandAtBeacon(game);
    ASSERT_TRUE(game.RunUntil([] { return CurrencyManager::_pCoins() == 0; }, 3));
    game.PlacePlayer({0, 0, 0});
    game.Run(1);
    EXPECT_FALSE(Beacon()._pIsFixed());
    EXPECT_EQ(SaveDataFacade::GetInt("REQ_0", -1), 0);

    StandAtBeacon(game);
    EXPECT_TRUE(game.RunUntil([] { return Beacon()._pIsFixed(); }, 1));
}

TEST(Beacon, AsksAgainAfterNotYetWhileThePlayerStaysOnItsSpot) {
    test::Game game({.coins = 2});
    BuildBeacon(game);
    StandAtBeacon(game);
    ASSERT_TRUE(game.RunUntil([] { return Beacon()._pIsFixed(); }, 5));
    const auto popup = ScreenOverlayReturnToHomeSafeArea::_pInstance();
    ASSERT_TRUE(game.RunUntil([&] { return popup->_pIsShowing(); }, 2));
    game.Run(1);

    // On a raft under way too, with no step off and on again.
    GameManager::_pRaft()->Move();
    ASSERT_TRUE(game.finger.Tap(popup, "OnBtnCancel"));
    game.Run(1.8f);
    EXPECT_FALSE(popup->_pIsShowing()) << "not at once";
    EXPECT_TRUE(game.RunUntil([&] { return popup->_pIsShowing(); }, 1));
}

TEST(Beacon, IgnoresThePlayerWhileItsTileIsLocked) {
    test::Game game({.coins = 5});
    game.RunUntilInControl();
    Beacon()._pActionCircle()->GetTransform().SetPosition({0, 0, 0});
    game.Run(2);
    EXPECT_FALSE(Beacon()._pIsFixed());
    EXPECT_FALSE(SaveDataFacade::HasKey("REQ_0"));
}

}  // namespace
