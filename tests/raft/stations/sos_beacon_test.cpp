/*
 * Plays the beacon's repair from the player's side: it takes wood and coins while the player
 * stands on its circle, keeps what is still owed in the save, and opens the popup for returning
 * home once it is fixed. BuildBeacon has to come before StandAtBeacon, because the beacon ignores
 * the player while its tile is locked. InNewProcess splits a test where a restart is meant, so
 * that progress passes to the next block through the save.
 */
#include "raft/stations/sos_beacon.h"

#include "characters/character_base.h"
#include "engine/canvas/canvas_group.h"
#include "engine/render/renderer.h"
#include "raft/economy/chest.h"
#include "raft/economy/currency_manager.h"
#include "raft/raft_test_helpers.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/popups/voyage/screen_overlay_return_to_home_safe_area.h"

namespace {

using VeltoEngine::SaveData::SaveDataFacade;
using EBehaviour = BehaviourBase::EBehaviour;

// Looks the beacon up afresh on each call, so no reference outlives its game. The scene must hold
// one.
SosBeacon& Beacon() {
    return *engine::FindInScene<SosBeacon>();
}

// Unlocks the tile directly instead of paying for it, which leaves the wood and coins of the save
// for the repair.
void BuildBeacon(test::Game& game) {
    game.RunUntilInControl();
    Raft::_pIsZombieBoardingBlocked(true);
    test::TileWithId("RAFT_SOS").Unlock(true);
    game.Step();
}

void StandAtBeacon(test::Game& game) {
    game.PlacePlayer(Beacon()._pActionCircle()->GetTransform().Position());
}

/// How far out the circle at the stand point is painted.
float PaintedRim() {
    const engine::Bounds painted = Beacon()._pActionCircle()->GetComponent<engine::Renderer>()->WorldBounds();
    // Extents are half sizes, so the larger one in the deck's plane is the radius. Height is left
    // out because the circle lies flat.
    return std::max(painted.extents.x, painted.extents.z);
}

float PlayerFromStandPoint() {
    const engine::Vec3 apart =
        GameManager::_pPlayer()->_pPosition() - Beacon()._pActionCircle()->GetTransform().Position();
    // Height is ignored: a difference of (3, 1, 4) counts as 5.
    return glm::length(engine::Vec2(apart.x, apart.z));
}

bool IsShowingWhatItNeeds() {
    // Only full opacity counts, so a panel that is partly faded is taken as not shown.
    return Beacon().GetTransform().Find("Built/Bill")->Owner().GetComponent<engine::CanvasGroup>()->Alpha() == 1;
}

TEST(Beacon, TakesWhatThePlayerHasAndRemembersItOverARestart) {
    test::InNewProcess([] {
        test::Game game({.raft = 2, .wood = 25, .coins = 3});
        BuildBeacon(game);
        // The bill is 20 wood and 10 coins. With 25 wood and 3 coins in stock, 5 wood and no coins
        // remain, and 7 coins are still owed after the restart.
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
        // Nine coins against the 7 still owed leave 2, so the beacon stops taking at its price.
        EXPECT_EQ(CurrencyManager::_pCoins(), 2);

        const auto popup = ScreenOverlayReturnToHomeSafeArea::_pInstance();
        EXPECT_TRUE(game.RunUntil([&] { return popup->_pIsShowing(); }, 1));
        game.PlacePlayer({0, 0, 0});
        EXPECT_TRUE(game.RunUntil([&] { return !popup->_pIsShowing(); }, 1));
    });
}

// The last coin leaves the stock before the beacon counts as fixed. Stepping off in between leaves
// a requirement of 0 in the save with the repair unfinished, so coming back must complete it
// although nothing is left to pay.
TEST(Beacon, CanBeFinishedAfterSteppingOffDuringTheLastUnit) {
    test::Game game({.coins = 2});
    BuildBeacon(game);
    StandAtBeacon(game);
    ASSERT_TRUE(game.RunUntil([] { return CurrencyManager::_pCoins() == 0; }, 3));
    game.PlacePlayer({0, 0, 0});
    game.Run(1);
    EXPECT_FALSE(Beacon()._pIsFixed());
    // The default of -1 tells a stored 0 from a key that was never written.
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
    // Together with the wait below, this sets the pause after a refusal at between 1.8 and 2.8
    // seconds.
    game.Run(1.8f);
    EXPECT_FALSE(popup->_pIsShowing()) << "not at once";
    EXPECT_TRUE(game.RunUntil([&] { return popup->_pIsShowing(); }, 1));
}

/// Wherever the player stands on the painted circle, the beacon shows what it still needs and takes it; walking on past
/// the circle to the deck's edge, as a held stick does, ends clear of it. On each raft whose beacon has an edge behind.
TEST(Beacon, ShowsWhatItNeedsWhereverThePlayerStandsOnItsCircle) {
    // The player's capsule, from its centre.
    constexpr float PLAYER_RADIUS = 0.5f;
    for (const int raft : {2, 3, 4, 5}) {
        SCOPED_TRACE(fmt::format("raft {}", raft));
        test::InNewProcess([raft] {
            test::Game game({.raft = raft, .coins = 40});
            // A new level's beacon, whatever the raft before left in the store.
            for (std::size_t i = 0; i < Beacon()._pRepairRequirements().size(); ++i) {
                SaveDataFacade::DeleteKey("REQ_" + std::to_string(i));
            }
            BuildBeacon(game);
            // Noted before the first step onto the circle. However many units go during the
            // visits, the coins spent and the fall in the debt must match at the end.
            const int coins = CurrencyManager::_pCoins();
            const int owed = Beacon()._pCurrentRepairCost();
            const engine::Vec3 centre = Beacon()._pActionCircle()->GetTransform().Position();
            const float rim = PaintedRim();
            // Towards the stern and the sides: the tower stands on the other side.
            for (const float degrees : {90, 135, 180, 225, 270}) {
                // Just inside the paint, at 95 percent of its radius. The angle turns a vector
                // that points along +z about the vertical, so 180 degrees gives -z, and 90 and 270
                // give the sides.
                const engine::Vec3 place =
                    centre + engine::AngleAxis(degrees, engine::UP) * engine::Vec3(0, 0, 0.95f * rim);
                game.PlacePlayer(GameManager::_pRaft()->GetTransform().InverseTransformPoint(place));
                EXPECT_TRUE(game.RunUntil(IsShowingWhatItNeeds, 2)) << "at " << degrees << " degrees";
                // Being moved by more than 0.05 would mean that this part of the circle has no
                // deck to stand on.
                EXPECT_THAT(GameManager::_pPlayer()->_pPosition(), test::Near(place, 0.05f)) << "on the deck";
                EXPECT_EQ(GameManager::_pPlayer()->GetBehaviour(), EBehaviour::REPAIR_SOS_BEACON);
                // The panel has to go before the next angle is tried, or it would still be showing
                // from this one.
                game.PlacePlayer({0, 0, 0});
                ASSERT_TRUE(game.RunUntil([] { return !IsShowingWhatItNeeds(); }, 2));
            }

            // Starts 3 units ahead of the circle, so that the walk towards -z crosses it on the
            // way to the edge.
            game.PlacePlayer(GameManager::_pRaft()->GetTransform().InverseTransformPoint(centre) +
                             engine::Vec3(0, 0, 3));
            game.Run(0.5f);
            game.Walk({0, -1}, 2);
            game.Run(1);
            // The centre must be more than a body's radius beyond the rim, so that no part of the
            // capsule still overlaps the circle.
            EXPECT_GT(PlayerFromStandPoint(), rim + PLAYER_RADIUS) << "at the edge, with the panel hidden";
            EXPECT_FALSE(IsShowingWhatItNeeds());
            // What went on the way is owed no more.
            EXPECT_EQ(coins - CurrencyManager::_pCoins(), owed - Beacon()._pCurrentRepairCost());
        });
    }
}

TEST(Beacon, IgnoresThePlayerWhileItsTileIsLocked) {
    test::Game game({.coins = 5});
    game.RunUntilInControl();
    // The circle is brought to the origin, so the test does not depend on walking onto a locked
    // tile.
    Beacon()._pActionCircle()->GetTransform().SetPosition({0, 0, 0});
    game.Run(2);
    EXPECT_FALSE(Beacon()._pIsFixed());
    // A payment would have written this key, so its absence shows that not even one unit was
    // taken.
    EXPECT_FALSE(SaveDataFacade::HasKey("REQ_0"));
}

}  // namespace
