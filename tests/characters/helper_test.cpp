/*
 * Plays the game through Stage and Game and checks what helpers do: coming aboard, taking and
 * leaving jobs, being hit, and leaving again. A test sets the scene, lets time pass with Run, Step
 * or RunUntil, and reads behaviours, positions and flags. Where RunUntil is expected to be false,
 * its whole limit passes, which shows that the thing held off all that time. Two waits in a row
 * bracket a delay: false for 2.8 and then true within 0.5 puts it between 2.8 and 3.3.
 */
#include "characters/zombie/zombie_manager.h"
#include "engine/core/time.h"
#include "engine/reflection/enum_text.h"
#include "game/world/helicopter.h"
#include "raft/economy/resource_manager.h"
#include "raft/stations/claw.h"
#include "raft/stations/farms.h"
#include "raft/stations/traps.h"
#include "support/stage.h"
#include "ui/popups/voyage/screen_overlay_assign_helper.h"

namespace test {
namespace {

using engine::Vec3;
using enum BehaviourBase::EBehaviour;

constexpr const char* CROWDED_HAVEN = "templates/havens/haven_0";

bool IsRolling() {
    return Stage::TheRaft()._pIsMoving();
}

// The raft has a jet engine and may set off once somebody is aboard, so the later survivors have
// to land on a moving deck. More than one survivor is required, or the test would prove nothing.
TEST(Helper, SurvivorsAllLandOnTheRaftThoughItSetsOffAfterTheFirst) {
    Stage game;
    game.Build(SpawnType::Movement, TileType::JetEngine);
    SafeHaven& haven = game.DockAt(CROWDED_HAVEN);
    // Read before the haven changes state, so that the number aboard is held against the number
    // who were waiting.
    const auto survivors = haven._pHelpers();
    ASSERT_GT(survivors.size(), 1u);

    haven.SwitchState(SafeHaven::EState::SAVE_HELPER);
    ASSERT_TRUE(game.RunUntil([&] { return GameManager::_pHelpersOnRaft().size() == survivors.size(); }));
    game.Step();
    EXPECT_TRUE(IsRolling());
    for (const auto& survivor : survivors) {
        EXPECT_EQ(survivor->GetBehaviour(), HELPER_MOVE_ON_RAFT);
        EXPECT_TRUE(game.IsOnDeck(*survivor));
    }
}

// The player is at the wheel while the helper is on its way, so the landing spot moves. The jump
// flag is checked as well, since a helper can stand on deck and still be stuck in its jump
// animation.
TEST(Helper, DeliveredToARollingRaftEndsUpFreeOnDeck) {
    Stage game;
    GameManager::RemoveSafeHaven();
    game.Build(SpawnType::Movement, TileType::JetEngine);
    game.EnterWheel();
    GameManager::StartSendForHelper();
    ASSERT_TRUE(game.RunUntil([] { return !GameManager::_pHelpersOnRaft().empty(); }));
    game.Run(1);
    EXPECT_EQ(game.TheHelper().GetBehaviour(), HELPER_MOVE_ON_RAFT);
    EXPECT_TRUE(game.IsOnDeck(game.TheHelper()));
    EXPECT_FALSE(game.TheHelper()._pAnimator()->GetBool(GlobalDefines::ANIM_IS_JUMPING));
}

// The first block assigns the helper through the popup. The second starts from the saved game
// instead of a staged one, so it finds the helper at the wheel only if the assignment was saved.
TEST(Helper, IsOfferedOnAWorkTileAndGoesBackToWorkAfterARestart) {
    InNewProcess([] {
        Stage game({.helpers = 1});
        const auto popup = ScreenOverlayAssignHelper::_pInstance();
        game.PlacePlayer(Stage::WHEEL + Vec3(2.2f, 0, 0));
        game.Run(1);
        EXPECT_TRUE(popup->_pIsShowing());
        // Stepping away must close the offer and leave the helper without a job, so that the tap
        // further down is what assigns it.
        game.PlacePlayer({});
        game.Run(0.1f);
        EXPECT_FALSE(popup->_pIsShowing());
        EXPECT_EQ(game.TheHelper().GetBehaviour(), HELPER_MOVE_ON_RAFT);

        game.PlacePlayer(Stage::WHEEL + Vec3(2.2f, 0, 0));
        game.Run(1.5f);
        ASSERT_TRUE(game.finger.Tap(popup, "OnBtnAssign"));
        game.Run(1);
        EXPECT_EQ(game.TheHelper().GetBehaviour(), HELPER_WORK_WHEEL);
    });
    InNewProcess([] {
        Game game = Game::AsSaved();
        EXPECT_TRUE(game.RunUntil(IsRolling));
        EXPECT_EQ(Stage::TheHelper().GetBehaviour(), HELPER_WORK_WHEEL);
    });
}

TEST(Helper, TakesTheWheelFromThePlayerAndReturnsToItAfterAHit) {
    Stage game({.helpers = 1});
    GameManager::RemoveSafeHaven();
    game.EnterWheel();
    // Giving the helper a wheel that the player holds must push the player out, yet the raft keeps
    // rolling.
    game.Assign(game.TileAt(Stage::WHEEL));
    ASSERT_TRUE(game.RunUntilDoing(game.ThePlayer(), PLAYER_MOVE_ON_RAFT));
    EXPECT_TRUE(IsRolling());

    game.ResetWorld();
    // At the wheel the helper's agent is off, and a world reset must not turn it back on.
    EXPECT_FALSE(game.TheHelper()._pNavMeshAgent()->IsEnabled());

    game.TheHelper().TakeDamage(1, nullptr);
    game.Run(1.9f);
    EXPECT_FALSE(IsRolling());
    EXPECT_TRUE(game.TheHelper().IsShowingHelp());
    // The raft stood still at 1.9 after the hit and has 2 more to get going, so the helper is back
    // at work by 3.9 at the latest.
    EXPECT_TRUE(game.RunUntil(IsRolling, 2));
    EXPECT_FALSE(game.TheHelper().IsShowingHelp());
}

// The raft must stay put through each stage of the robbery: before the player goes, while the
// player is ashore, and during the jump back.
TEST(Helper, AtTheWheelWaitsForThePlayerToRobAHavenAndComeBack) {
    Stage game({.helpers = 1});
    game.Assign(game.TileAt(Stage::WHEEL));
    ASSERT_TRUE(game.RunUntil(IsRolling));
    game.DockAt(CROWDED_HAVEN).SwitchState(SafeHaven::EState::ROB);
    EXPECT_FALSE(game.RunUntil(IsRolling, 5));

    game.ThePlayer().TryStartBehaviour(JUMP_TO_SAFE_HAVEN);
    EXPECT_FALSE(game.RunUntil(IsRolling, 5));
    game.ThePlayer().TryStartBehaviour(JUMP_TO_RAFT);
    EXPECT_FALSE(game.RunUntil(IsRolling, 2.8f));
    // Together with the line before, this sets the departure between 2.8 and 3.3 after the jump
    // back began.
    EXPECT_TRUE(game.RunUntil(IsRolling, 0.5f));
}

// The hit takes the helper off the wheel just as the player leaves, so its return to work falls
// into the time ashore. That return must neither start the raft without the player nor use up the
// later departure.
TEST(Helper, AtTheWheelSetsOffFromARobbedHavenThoughItWasHitWhileThePlayerWasAshore) {
    Stage game({.helpers = 1});
    game.Assign(game.TileAt(Stage::WHEEL));
    ASSERT_TRUE(game.RunUntil(IsRolling));
    game.DockAt(CROWDED_HAVEN).SwitchState(SafeHaven::EState::ROB);

    game.ThePlayer().TryStartBehaviour(JUMP_TO_SAFE_HAVEN);
    game.TheHelper().TakeDamage(1, nullptr);
    ASSERT_TRUE(game.RunUntilDoing(game.ThePlayer(), MOVE_ON_SAFE_HAVEN));
    EXPECT_FALSE(game.RunUntil(IsRolling, 5));
    game.ThePlayer().TryStartBehaviour(JUMP_TO_RAFT);
    EXPECT_TRUE(game.RunUntil(IsRolling, 5));
    // Looks again a little later, since a raft that starts and stops at once would pass the check
    // above.
    game.Run(1);
    EXPECT_TRUE(IsRolling());
}

// Here the robbery is over before anyone is put to the wheel, so the helper has to go by what
// already happened and not by seeing the player come back.
TEST(Helper, PutToTheWheelAfterTheHavenWasRobbedSetsOffWithoutASecondVisit) {
    Stage game({.helpers = 1});
    game.DockAt(CROWDED_HAVEN).SwitchState(SafeHaven::EState::ROB);
    game.ThePlayer().TryStartBehaviour(JUMP_TO_SAFE_HAVEN);
    ASSERT_TRUE(game.RunUntilDoing(game.ThePlayer(), MOVE_ON_SAFE_HAVEN));
    game.ThePlayer().TryStartBehaviour(JUMP_TO_RAFT);
    ASSERT_TRUE(game.RunUntilDoing(game.ThePlayer(), PLAYER_MOVE_ON_RAFT));

    game.Assign(game.TileAt(Stage::WHEEL));
    EXPECT_TRUE(game.RunUntil(IsRolling, 5));
    game.Run(1);
    EXPECT_TRUE(IsRolling());
}

TEST(Helper, GathersWhatTheClawDropsAndStartsOverWhenHit) {
    Stage game({.helpers = 1});
    Tile& tile = game.Build(SpawnType::Collection, TileType::Claw);
    const auto claw = tile.GetComponent<Claw>();
    game.Assign(tile);
    // Time for the helper to walk to the claw and settle in before anything is dropped.
    game.Run(6);
    claw->GrabResource(2, 0);
    ASSERT_TRUE(game.RunUntil([&] { return claw->_pHasPickups(); }));

    game.Run(8);
    // The hit comes 8 into the gathering. If that time still counted, the pickups would be due
    // that much sooner; instead both must still lie there 11.5 later and be gone within 5 more, so
    // between 11.5 and 16.5 after the hit.
    game.TheHelper().TakeDamage(1, nullptr);
    game.Run(11.5f);
    EXPECT_EQ(claw->_pResourcePickupsCollected().size(), 2u);
    EXPECT_TRUE(game.RunUntil([&] { return !claw->_pHasPickups(); }, 5));
    game.Run(3);
    EXPECT_THAT(game.OnRaft(game.TheHelper()), Near(Stage::SLOT + Vec3(2, 0, 0), 1.01f));
}

// Runs the same test once for each kind of trap, so both have to keep to the same timing.
class HelperAtTrap : public testing::TestWithParam<TileType> {};
// Names each case by its tile type instead of a bare index, so a failure says which trap it was.
INSTANTIATE_TEST_SUITE_P(, HelperAtTrap, testing::Values(TileType::LeafPile, TileType::HPDTrap),
                         [](const auto& each) { return engine::ToText(each.param); });

TEST_P(HelperAtTrap, PrimesItAgainAfterItHasCaughtAZombie) {
    Stage game({.helpers = 1});
    Tile& tile = game.Build(SpawnType::Defence, GetParam());
    const auto trap = tile.GetComponent<Trap>();
    game.Assign(tile);
    game.Run(6);

    Zombie& zombie = game.PutZombieAboard(Stage::DECK + Vec3(2, 0, 0));
    // The zombie has to be after the helper, or it might never cross the trap.
    ASSERT_EQ(zombie._pEnemy(), &game.TheHelper());
    ASSERT_TRUE(game.RunUntil([&] { return !trap->_pPileTrapSet(); }));
    // Unset for 2 and set again within 3 more: the helper needs between 2 and 5 to prime the trap.
    EXPECT_FALSE(game.RunUntil([&] { return trap->_pPileTrapSet(); }, 2));
    EXPECT_TRUE(zombie._pIsDead());
    EXPECT_TRUE(game.RunUntil([&] { return trap->_pPileTrapSet(); }, 3));
    EXPECT_LT(game.OnRaft(game.TheHelper()).x, Stage::SLOT.x);
}

// Zombie objects are used again after death. A helper that held on to its dead target would go for
// the same object once it is raised elsewhere.
TEST(Helper, AtTheArmoryClubsABoarderAndForgetsItOnceItIsDead) {
    Stage game({.helpers = 1});
    game.Assign(game.Build(SpawnType::Defence, TileType::Armory));
    game.Run(6);
    // Takes the player out of its walking behaviour, so that the kill is left to the helper.
    game.ThePlayer().FinishCurrentBehaviour();

    Zombie& first = game.PutZombieAboard(Stage::WHEEL);
    ASSERT_TRUE(game.RunUntil([&] { return first._pIsDead(); }));
    // Raises zombies until one turns out to be the very object that was clubbed. The loop ends
    // only because dead zombies are handed out again.
    std::vector<Zombie*> reborn;
    while (reborn.empty() || reborn.back() != &first) reborn.push_back(&game.RaiseZombie({0, -4.5f, 20}));

    game.Run(6);
    // Full health shows that the reborn zombie was not struck, and the helper's place shows that
    // it went back to its post instead of giving chase.
    EXPECT_EQ(first._pHealth(), 3);
    EXPECT_THAT(game.OnRaft(game.TheHelper()), Near(Stage::SLOT + Vec3(2, 0, 1), 0.1f));
}

TEST(Helper, WorksEachFarmAtItsOwnPace) {
    Stage game({.atHome = true, .survivorsAtHome = 200});
    game.Run(8);
    // Unlocks what is still locked, so that the farms are there to be worked.
    for (const auto& tile : GameManager::_pTiles()) {
        if (!tile->_pIsUnlocked()) tile->Unlock(false);
    }

    // Expected time from one pickup to the next, written as a sum of two parts: 3.25 + 5 = 8.25
    // for wood and rope, 6.5 + 8 = 14.5 for metal.
    const std::pair<engine::Ref<Farm>, float> cycles[] = {{engine::FindInScene<WoodFarm>(), 3.25f + 5},
                                                          {engine::FindInScene<MetalFarm>(), 6.5f + 8},
                                                          {engine::FindInScene<RopeFarm>(), 3.25f + 5}};
    for (const auto& cycle : cycles) {
        // Waits for the farm's count to rise above what it holds now and returns the moment it
        // did.
        const auto nextPickup = [&game, farm = cycle.first] {
            const size_t held = farm->_pResourcePickupsCollected().size();
            EXPECT_TRUE(game.RunUntil([&] { return farm->_pResourcePickupsCollected().size() > held; }, 60));
            return engine::time::SinceStart();
        };
        // The first pickup may come from a cycle already half done, so it only marks the start;
        // the gap to the second is one full cycle.
        const double first = nextPickup();
        EXPECT_NEAR(nextPickup() - first, cycle.second, 0.1) << cycle.first->Name();
    }
}

TEST(Helper, LeftForDeadTurnsIntoAZombieWhileTheOthersGoDownWithTheHaven) {
    Stage game;
    SafeHaven& haven = game.DockAt(CROWDED_HAVEN);
    const auto survivors = haven._pHelpers();
    // One zombie beforehand, so that the count at the end is this one plus the survivor who
    // turned.
    game.RaiseZombie({30, -4.5f, 0});
    haven.SwitchState(SafeHaven::EState::ABANDON);
    game.ResetWorld();
    // The survivor left behind has to be carried along by the world reset, or it would end up far
    // from the raft.
    EXPECT_LT(glm::length(game.OnRaft(*survivors.front())), 40);

    game.EnterWheel();
    // Waits for the last survivor to vanish with the haven; the first must outlast it, still in
    // its own behaviour.
    ASSERT_TRUE(game.RunUntil([&] { return !survivors.back()->Owner().IsActive(); }));
    EXPECT_EQ(survivors.front()->GetBehaviour(), HELPER_LEFT_FOR_DEAD);
    game.Run(0.5f);
    game.ResetWorld();
    ASSERT_TRUE(game.RunUntilDoing(*survivors.front(), NONE, 7));

    EXPECT_FALSE(survivors.front()->Owner().IsActive());
    EXPECT_TRUE(GameManager::_pHasSeenLeftForDeadCutscene());
    const auto& zombies = ZombieManager::_pInstance()->_pZombies();
    EXPECT_EQ(std::ranges::count(zombies, ZOMBIE_MOVE_ON_GROUND, [](auto each) { return each->GetBehaviour(); }), 2);
}

// One helper at the armory, one at the wheel and one without a job, so that leaving is tried from
// three different states.
TEST(Helper, FollowsThePlayerIntoTheRescueHelicopterFromAnyJob) {
    Stage game({.helpers = 3});
    game.Assign(game.Build(SpawnType::Defence, TileType::Armory));
    game.Assign(game.TileAt(Stage::WHEEL));
    game.Run(6);
    auto crew = GameManager::_pHelpersOnRaft();
    crew.push_back(game.ThePlayer());

    GameManager::SwitchGameState(GameManager::EGameState::HELICOPTER_RESCUE);
    const auto isCheering = [](auto each) { return each->_pAnimator()->GetBool(GlobalDefines::ANIM_IS_CHEERING); };
    // True only when everybody cheers in the same frame, so nobody may stop before the last has
    // arrived.
    ASSERT_TRUE(game.RunUntil([&] { return std::ranges::all_of(crew, isCheering); }));
    const Vec3 seat = GameManager::_pInstance()->_pHelicopter()->_pJumpToPoint()->Position();
    for (const auto& each : crew) {
        EXPECT_EQ(each->GetBehaviour(), NONE);
        EXPECT_LT(glm::distance(each->_pPosition(), seat), 3);
    }
}

TEST(Helper, BroughtHomePaysForOneVisitToTheTownHallAndComesOutAgain) {
    Game game({.atHome = true, .isArriving = true, .helpers = 2, .survivorsAtHome = 0});
    game.RunUntilInControl();
    const auto arrivals = GameManager::_pHelpersOnRaft();
    ASSERT_EQ(arrivals.size(), 2u);
    Helper& helper = *arrivals.front().As<Helper>();

    ASSERT_TRUE(game.RunUntil([&] { return helper._pIsAtTownHall(); }));
    EXPECT_FALSE(helper.Owner().IsActive());
    EXPECT_EQ(helper.GetBehaviour(), NONE);
    ASSERT_TRUE(game.RunUntil([&] { return helper.GetBehaviour() == HELPER_MOVE_ON_RAFT; }));
    EXPECT_TRUE(Stage::IsOnDeck(helper));
    // Long enough for a second visit to show: two helpers came, so the count has to stay at 2.
    game.Run(30);
    EXPECT_EQ(Stage::TheRaft()._helpersVisitedTownHallCount, 2);
    // The hall says so whenever it finds everybody indoors.
    EXPECT_THAT(game.TakeErrors(), testing::Each("FindActiveHelperOnRaft, agent = NULL"));
}

}  // namespace
}  // namespace test
