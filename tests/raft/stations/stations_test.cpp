/*
 * Lets the raft's stations and the buildings at home run for stretches of game time, then checks
 * what they bring: pickups held or dropped, coins scattered, zombies killed, the raft set rolling.
 * Many of the tests build their station in slot C2 of raft 5. The magnet and claw work by
 * themselves only under way, so SailUndisturbed comes before their waits. Trap tests block the
 * usual boarding and bring their own zombies aboard through BoardZombie, which keeps the outcome
 * down to those they placed.
 */
#include <set>

#include "characters/zombie/zombie.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/object_pool.h"
#include "raft/economy/coin.h"
#include "raft/economy/resource_pickup.h"
#include "raft/raft_test_helpers.h"
#include "raft/stations/claw.h"
#include "raft/stations/farms.h"
#include "raft/stations/magnet.h"
#include "raft/stations/roadside.h"
#include "raft/stations/town_hall.h"
#include "raft/stations/traps.h"
#include "storage/save_data/save_data_facade.h"
#include "support/stage.h"

namespace {

using engine::Vec3;
using GlobalDefines::EResourceType;
using test::BuildBlueprint;
using test::TileWithId;
using VeltoEngine::SaveData::SaveDataFacade;

/// The slot behind raft 5's start tile.
constexpr const char* SLOT = "C2";

int Held(const PickupHolder& station) {
    return static_cast<int>(station._pResourcePickupsCollected().size());
}

int PickupsAboard() {
    return static_cast<int>(GameManager::_pRaft()->GetComponentsInChildren<ResourcePickup>().size());
}

/// Leaves every pool with nothing to give.
void EmptyThePools() {
    for (const auto& pool : engine::FindAllInScene<PrefabPool>()) {
        // Pools without pickups, such as the zombies' own, are left alone. Pooled objects wait
        // switched off, so the search has to include inactive ones.
        if (!pool->GetComponentInChildren<ResourcePickup>(engine::Inactive::INCLUDE)) continue;
        // Must be set before the loop below, which ends only when the pool gives null. A pool that
        // makes more on demand would keep it going.
        pool->_onInstantiateFailed = PrefabPool::EInstantiateFailedPolicy::FAIL;
        // Parks what it takes at a height of 500, which is how RefillThePools knows it again.
        while (const auto taken = pool->AllocateFromPool(Vec3(500))) {
        }
    }
}

void RefillThePools() {
    for (const auto& pickup : engine::FindAllInScene<ResourcePickup>()) {
        // Pickups in use lie near the deck, so a height above 100 marks those that EmptyThePools
        // took. The pools keep their FAIL policy.
        if (pickup->GetTransform().Position().y > 100) pickup->ReturnToPool();
    }
}

TEST(ScrapCollectors, WorkOnlyUnderWayStopWhenFullAndKeepTheirCatchOverARestart) {
    test::InNewProcess([] {
        test::Game game({.raft = 5});
        game.RunUntilInControl();
        const Magnet& magnet = *BuildBlueprint(SLOT, SpawnType::Collection, TileType::Magnet).GetComponent<Magnet>();
        Raft::_pIsZombieBoardingBlocked(true);
        // Longer than the 7 seconds that bring a catch under way, so the empty magnet is due to
        // the raft standing still.
        game.Run(8);
        EXPECT_EQ(Held(magnet), 0);

        test::SailUndisturbed();
        game.Run(7);
        EXPECT_EQ(Held(magnet), 1);
        // With one caught in the first 7 seconds, 80 more would bring at least 11 at that pace.
        // Holding exactly 10 therefore shows the limit.
        game.Run(80, 0.05f);
        EXPECT_EQ(Held(magnet), 10);
        // Leaves nine for the save, a count that neither an empty nor a full magnet would show
        // after the restart.
        magnet._pResourcePickupsCollected().front()->Collect();
    });
    test::InNewProcess([] {
        test::Game game = test::Game::AsSaved();
        const Magnet& magnet = *engine::FindInScene<Magnet>();
        EXPECT_EQ(Held(magnet), 9);
        for (const auto& pickup : magnet._pResourcePickupsCollected()) {
            EXPECT_EQ(pickup->_pResourceType(), EResourceType::METAL);
            // Positions are local to the parent, so restored pickups must lie about their own
            // station and not at the raft's centre.
            EXPECT_THAT(pickup->GetTransform().LocalPosition(), test::Near({0, 0.5f, 0}, GlobalDefines::TILE_SIZE));
        }
    });
}

TEST(ScrapCollectors, CarryOnAfterACycleThatFoundNothing) {
    test::Game game({.raft = 5});
    game.RunUntilInControl();
    const Magnet& magnet = *BuildBlueprint(SLOT, SpawnType::Collection, TileType::Magnet).GetComponent<Magnet>();
    const Claw& claw = *BuildBlueprint("A2", SpawnType::Collection, TileType::Claw).GetComponent<Claw>();
    test::SailUndisturbed();
    EmptyThePools();
    game.Run(20, 0.05f);
    EXPECT_EQ(Held(magnet) + Held(claw), 0);

    RefillThePools();
    // Nothing restarts the stations here: each must have gone on to a new cycle by itself after
    // those that came back empty.
    game.Run(20, 0.05f);
    EXPECT_GT(Held(magnet), 0);
    EXPECT_GT(Held(claw), 0);
}

TEST(ClawStation, DrawsEachLiftByItselfAndDropsItOnItsOwnTile) {
    test::Game game({.raft = 5});
    game.RunUntilInControl();
    Raft::_pIsZombieBoardingBlocked(true);
    Claw& claw = *BuildBlueprint(SLOT, SpawnType::Collection, TileType::Claw).GetComponent<Claw>();
    std::set<EResourceType> laterLifts;
    for (int cycle = 0; cycle < 10; ++cycle) {
        // Called directly for three pickups, so the raft need not be under way.
        claw.GrabResource(3, 0);
        ASSERT_TRUE(game.RunUntil([&] { return Held(claw) == 3; }, 10));
        // A copy, because Collect takes a pickup out of the station's own list while the loop
        // below is still running.
        const auto haul = claw._pResourcePickupsCollected();
        // The first lift is left out, as a varying first draw would hide later ones that repeat a
        // single type. Ten cycles give 20 later lifts, which must show at least two types.
        laterLifts.insert({haul[1]->_pResourceType(), haul[2]->_pResourceType()});
        for (const auto& pickup : haul) {
            EXPECT_THAT(pickup->GetTransform().LocalPosition(), test::Near({0, 0.5f, 0}, 3));
            pickup->Collect();
        }
        game.Run(1);
    }
    EXPECT_GT(laterLifts.size(), 1u);
}

/// Whether the engine is built once the player is back from the robbed haven, or before the raft docks there.
class JetEngineAtARobbedHaven : public testing::TestWithParam<bool> {};

// Covers both orders of building and visiting. Being built is not enough to set off from a robbed
// haven: the player has to go ashore and come back first, and an engine built only afterwards must
// still start the raft.
TEST_P(JetEngineAtARobbedHaven, SetsOffOnceThePlayerIsBackAboardFromTheVisit) {
    using enum BehaviourBase::EBehaviour;
    const bool isBuiltAfterTheVisit = GetParam();
    const auto isRolling = [] { return test::Stage::TheRaft()._pIsMoving(); };
    test::Stage game;
    Player& player = game.ThePlayer();
    if (!isBuiltAfterTheVisit) game.Build(SpawnType::Movement, TileType::JetEngine);
    game.DockAt("templates/havens/haven_0").SwitchState(SafeHaven::EState::ROB);
    EXPECT_FALSE(game.RunUntil(isRolling, 5)) << "the player has not been ashore";

    player.TryStartBehaviour(JUMP_TO_SAFE_HAVEN);
    // Each change of behaviour is waited for before the next is started, since the way back begins
    // from moving about on the haven.
    ASSERT_TRUE(game.RunUntilDoing(player, MOVE_ON_SAFE_HAVEN));
    game.Run(1);
    player.TryStartBehaviour(JUMP_TO_RAFT);
    ASSERT_TRUE(game.RunUntilDoing(player, PLAYER_MOVE_ON_RAFT));
    if (isBuiltAfterTheVisit) game.Build(SpawnType::Movement, TileType::JetEngine);
    EXPECT_TRUE(game.RunUntil(isRolling, 2.5f));
    // A raft that starts and is stopped again at once would pass the wait above but not this
    // second look.
    game.Run(1);
    EXPECT_TRUE(isRolling());
}

INSTANTIATE_TEST_SUITE_P(Each, JetEngineAtARobbedHaven, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BuiltAfterTheVisit" : "BuiltBeforeDocking"; });

TEST(TreeFarm, DropsWoodOnDeckEveryTenSeconds) {
    test::Game game({.raft = 5});
    game.RunUntilInControl();
    // Keeps the player away from the farm, so that no wood is picked up before it is counted.
    game.PlacePlayer({7, 0, 0});
    BuildBlueprint(SLOT, SpawnType::Collection, TileType::Tree);
    // This static time is put far beyond the end of the test, so the drops below show that the
    // farm does not wait for it.
    Tree::nextDropTime = 1000;
    test::SailUndisturbed();
    // At one drop every 10 seconds, 22 seconds cover those at 10 and 20 but not the one at 30.
    game.Run(22);
    const auto pickups = GameManager::_pRaft()->GetComponentsInChildren<ResourcePickup>();
    ASSERT_EQ(pickups.size(), 2u);
    for (const auto& pickup : pickups) {
        // (0, 1, -7) is the middle of slot C2, one unit above the deck; the wood lands in a ring
        // about 2.8 from it.
        EXPECT_NEAR(glm::distance(pickup->GetTransform().LocalPosition(), Vec3(0, 1, -7)), 2.8f, 0.1f);
    }
}

TEST(RoadsideTree, ShowersTheDeckWithWoodAtMostOnceAMinute) {
    test::Game game({.raft = 5});
    game.RunUntilInControl();
    game.PlacePlayer({-7, 0, 3});
    // The trigger reaches 5 units each way from the tree, so it spans x 2 to 12 and its top is at
    // y 0.5, just above the deck.
    const char* tree = "{position: [7, -4.5, 3], components: {Tree: {}, BoxCollider: {size: 10, isTrigger: true}}}";
    game.Spawn(tree);
    game.Run(2);
    game.Spawn(tree);
    game.Run(2);
    // One shower is 10 pieces. The second tree comes about 2 seconds after the first and must add
    // none.
    EXPECT_EQ(PickupsAboard(), 10);
    for (const auto& pickup : GameManager::_pRaft()->GetComponentsInChildren<ResourcePickup>()) {
        EXPECT_THAT(pickup->GetTransform().LocalPosition(), test::Near({0, 1, 0}, 3));
    }
}

TEST(HelperFarm, HoldsOneLessThanItsCapacityAndGoesOnOnceEmptied) {
    test::Game game({.atHome = true, .survivorsAtHome = 0});
    game.RunUntilInControl();
    TileWithId("WOOD_FARM").Unlock(false);
    WoodFarm& farm = *engine::FindInScene<WoodFarm>();
    // Twelve hits are more than the farm has room for, so those after the ninth pickup must add
    // nothing.
    for (int i = 0; i < 12; ++i) farm.TakeHit(true);
    EXPECT_EQ(Held(farm), 9);
    const auto first = farm._pResourcePickupsCollected().front();
    // A fresh pickup cannot be touched yet; its collider comes on within the 1.2 seconds that
    // follow.
    EXPECT_FALSE(first->GetComponent<engine::Collider>()->IsEnabled());

    game.Run(1.2f);
    EXPECT_TRUE(first->GetComponent<engine::Collider>()->IsEnabled());
    first->Collect();
    EXPECT_FALSE(farm._pIsFull());
}

TEST(TownHallStation, ALevelUpShowsOneBuildingAndScattersItsCoins) {
    test::Game game({.atHome = true});
    game.RunUntilInControl();
    TownHall& hall = *engine::FindInScene<TownHall>();
    hall.ConfigureForLevel(3, true);
    game.Run(2.5f);
    EXPECT_EQ(engine::FindAllInScene<Coin>().size(), 15u);
    EXPECT_TRUE(hall.GetEntranceObj()->IsActive());
    // The earlier level's model must be off, or two buildings would stand in the same place.
    EXPECT_FALSE(hall.GetTransform().Find("Built/Level2")->Owner().IsActive());
}

TEST(TownHallStation, ALevelUpLeavesAFarmHandAtWork) {
    test::Game game({.atHome = true, .survivorsAtHome = 10});
    game.RunUntilInControl();
    TileWithId("WEST_3").Unlock(false);
    TileWithId("WOOD_FARM").Unlock(false);
    game.Run(1);
    const auto worker = GameManager::_pInstance()->FindActiveHelperOnRaft();
    // Asserted before the level up, because the same check afterwards proves nothing unless the
    // helper was already at work.
    ASSERT_EQ(worker->GetBehaviour(), BehaviourBase::EBehaviour::HELPER_WORK_WOOD_FARM);
    engine::FindInScene<TownHall>()->ConfigureForLevel(4, true);
    game.Run(3);
    EXPECT_EQ(worker->GetBehaviour(), BehaviourBase::EBehaviour::HELPER_WORK_WOOD_FARM);
}

/// A zombie on deck, on its way to the player.
engine::Ref<Zombie> BoardZombie(Vec3 position) {
    // Taken straight from the pool, so it comes aboard even while boarding is blocked. Its agent
    // is handed to the raft and switched on before the behaviour that needs it to move is started.
    const auto zombie = ObjectPool::AllocateZombieFromPool(position)->GetComponent<Zombie>();
    GameManager::_pRaft()->AddAgent(zombie->_pNavMeshAgent(), false);
    zombie->ToggleNavAgent(true);
    zombie->TryStartBehaviour(BehaviourBase::EBehaviour::ZOMBIE_MOVE_ON_RAFT);
    return zombie;
}

// Runs the game into play and builds the trap unlocked. The player waits at x 9, well to the side
// of the trap at x 0, so a zombie that dies on the slot was caught there.
Trap& BuildTrap(test::Game& game, TileType type) {
    game.RunUntilInControl();
    Raft::_pIsZombieBoardingBlocked(true);
    game.PlacePlayer({9, 0, 0});
    return *BuildBlueprint(SLOT, SpawnType::Defence, type).GetComponent<Trap>();
}

TEST(Traps, TheSpikeTrapKillsAndPrimesItselfAfterEightSeconds) {
    test::Game game({.raft = 5});
    const Trap& trap = BuildTrap(game, TileType::HPDTrap);
    const auto zombie = BoardZombie({-2.5f, 0, -9});
    ASSERT_TRUE(game.RunUntil([&] { return !trap._pPileTrapSet(); }, 5));
    // Timed from the moment the trap springs, not from the kill, which may come up to half a
    // second later.
    const double sprungAt = engine::time::SinceStart();
    EXPECT_TRUE(game.RunUntil([&] { return zombie->_pIsDead(); }, 0.5f));
    ASSERT_TRUE(game.RunUntil([&] { return trap._pPileTrapSet(); }, 10));
    EXPECT_NEAR(engine::time::SinceStart() - sprungAt, 8, 0.1);
}

TEST(Traps, ThePitTakesAllWhoCameWhileItWasCoveredAndIsFreshOnTheNextLevel) {
    test::Game game({.raft = 5});
    const Trap& pit = BuildTrap(game, TileType::LeafPile);
    // Measured from the pit's middle at (0, -7), one zombie stands 1.5 to the side and the other
    // near a corner, 2.8 off on both axes. The pit must take both although they reach it at
    // different times.
    const auto near = BoardZombie({-1.5f, 0, -7});
    const auto far = BoardZombie({2.8f, 0, -9.8f});
    EXPECT_TRUE(game.RunUntil([&] { return near->_pIsDead() && far->_pIsDead(); }, 6));
    // Longer than the spike trap needs to prime itself again; the pit must stay open.
    game.Run(10);
    EXPECT_FALSE(pit._pPileTrapSet());
    SaveDataFacade::Save();
    // The key holds the station's place, x 0 and z -7. The default is the opposite of what is
    // expected, so a missing key would fail.
    EXPECT_FALSE(SaveDataFacade::GetBool("c_0-7primed", true));

    GameManager::SwitchGameState(GameManager::EGameState::HOME_SAFE_AREA);
    game.Run(5);
    SaveDataFacade::Save();
    // Here the default equals the expected value, so a key that was removed and one stored as
    // primed both pass.
    EXPECT_TRUE(SaveDataFacade::GetBool("c_0-7primed", true));
    EXPECT_EQ(SaveDataFacade::GetFloat("c_0-7t", 0), 0);
}

TEST(Traps, StayPrimedWhenTheLuredZombieDiesOnTheWay) {
    test::Game game({.raft = 5});
    const Trap& trap = BuildTrap(game, TileType::LeafPile);
    const auto zombie = BoardZombie({-2.8f, 0, -9.8f});
    // Waits only until the zombie is drawn to the trap, so that it dies on the way and not in the
    // pit.
    ASSERT_TRUE(game.RunUntil([&] { return zombie->_attractedToTrap; }, 1));
    zombie->Kill();
    game.Run(3);
    EXPECT_TRUE(trap._pPileTrapSet());
}

TEST(Traps, CatchNothingWhileTheirTileIsLocked) {
    test::Game game({.raft = 5});
    game.RunUntilInControl();
    game.PlacePlayer({9, 0, 0});
    // PlaceBlueprint leaves the tile locked, where BuildBlueprint would unlock it as well.
    test::PlaceBlueprint(SLOT, SpawnType::Defence, TileType::LeafPile);
    const auto zombie = BoardZombie({-2, 0, -3});
    game.Run(0.5f);
    EXPECT_FALSE(zombie->_attractedToTrap);
}

}  // namespace
