/*
 * Puts zombies through a staged game, from rising out of the ground through boarding and chasing
 * to death and the return to the pool. A test raises them on the ground or puts them straight on
 * the deck, starts a behaviour by hand where it needs one, lets game time pass and then reads the
 * outcome. That outcome is spread over the pool's count, the manager's list, the raft's count of
 * places taken, the coins and a static count of effects, so the tests check that these agree after
 * deaths, falls and level reloads.
 */
#include <set>

#include "characters/zombie/zombie_manager.h"
#include "engine/physics/collider.h"
#include "game/object_pool.h"
#include "raft/economy/currency_manager.h"
#include "support/stage.h"

namespace test {
namespace {

using engine::Vec3;
using enum BehaviourBase::EBehaviour;

constexpr float GROUND = GlobalDefines::GROUND_LEVEL;

int LiveZombies() {
    return ObjectPool::_pInstance()->_pNumZombies();
}

/// Behind the raft, so that its run does not lead past the spikes.
Zombie& StartBoarding() {
    Zombie& zombie = Stage::RaiseZombie({0, GROUND, -12});
    zombie.TryStartBehaviour(ZOMBIE_BOARD_RAFT);
    return zombie;
}

TEST(Zombie, RiseUpToTheCapAndOneBoardsByItself) {
    Stage game;
    ZombieManager::_pInstance()->SetZombieCount(12);
    // The wait is a second at most, so the first zombie is caught while it is still rising, which
    // the check for a height below the ground relies on.
    ASSERT_TRUE(game.RunUntil([] { return LiveZombies() > 0; }, 1));
    const auto first = ZombieManager::_pInstance()->_pZombies().front();
    EXPECT_EQ(first->GetBehaviour(), ZOMBIE_SPAWN);
    EXPECT_LT(first->_pPosition().y, GROUND);

    int most = 0;
    const auto hasBoarded = [&] {
        // The count is sampled whenever the condition is tried, so this keeps the peak of the
        // whole wait. Going over the cap for a moment would fail the test even if the count fell
        // back to 12.
        most = std::max(most, LiveZombies());
        engine::Ref<CharacterBase> zombie;
        return game.TheRaft().TryGetClosestZombie({}, zombie);
    };
    EXPECT_TRUE(game.RunUntil(hasBoarded, 120));
    EXPECT_EQ(most, 12);
    EXPECT_EQ(std::ssize(ZombieManager::_pInstance()->_pZombies()), LiveZombies());
}

TEST(Zombie, BoardsARollingRaftThroughAWorldResetAtEveryStep) {
    Stage game;
    GameManager::RemoveSafeHaven();
    game.EnterWheel();
    game.Run(2);
    Zombie& zombie = Stage::RaiseZombie({22, GROUND, 0});
    zombie.TryStartBehaviour(ZOMBIE_BOARD_RAFT);

    // At most 100 rounds of 0.2 s, which is 20 seconds of game time to get aboard. The loop ends
    // sooner once the behaviour changes.
    for (int i = 0; i < 100 && zombie.GetBehaviour() == ZOMBIE_BOARD_RAFT; ++i) {
        game.ResetWorld();
        // Measured from the raft straight after the reset, so a zombie that did not move along
        // with the raft would show up as far away.
        ASSERT_LT(glm::length(game.OnRaft(zombie)), 30);
        game.Run(0.2f);
    }
    // Both are accepted because a zombie that has just come aboard may already be within reach of
    // its victim.
    ASSERT_THAT(zombie.GetBehaviour(), testing::AnyOf(ZOMBIE_MOVE_ON_RAFT, ZOMBIE_ATTACK));
    game.ResetWorld();
    game.Step();
    EXPECT_THAT(zombie.GetBehaviour(), testing::AnyOf(ZOMBIE_MOVE_ON_RAFT, ZOMBIE_ATTACK));
    EXPECT_TRUE(game.IsOnDeck(zombie));
}

TEST(Zombie, GivesUpItsPlaceAboardWhenItFallsOffOrDespawns) {
    Stage game;
    Zombie& faller = game.PutZombieAboard(Stage::DECK);
    game.Step(2);
    // A local position, so it is relative to the raft that the zombie is parented to while aboard.
    // The fall must also undo that parenting.
    faller.GetTransform().SetLocalPosition({7, 0, 12});
    game.Run(0.6f);
    EXPECT_EQ(faller.GetBehaviour(), ZOMBIE_MOVE_ON_GROUND);
    EXPECT_NEAR(faller._pPosition().y, GROUND, 0.01f);
    EXPECT_EQ(game.TheRaft()._pNumZombiesOnRaft(), 0);
    EXPECT_FALSE(faller.GetTransform().IsUnder(game.TheRaft().GetTransform()));

    Zombie& boarder = StartBoarding();
    // The place is taken when boarding starts, before the zombie is on deck, so a zombie that
    // leaves halfway has to give it back too.
    EXPECT_EQ(game.TheRaft()._pNumZombiesOnRaft(), 1);
    boarder.ReturnToPool();
    EXPECT_EQ(game.TheRaft()._pNumZombiesOnRaft(), 0);
    EXPECT_EQ(boarder.GetBehaviour(), NONE);
}

TEST(Zombie, GoesBackToThePoolOnceHoweverOftenItIsKilled) {
    Stage game;
    // A bystander that stays alive: the pool's count must go from 2 to 1, and a second return of
    // the same zombie would bring it to 0.
    game.RaiseZombie({0, GROUND, 20});
    Zombie& zombie = game.PutZombieAboard({2, 0, 0});
    zombie.TakeDamage(3, nullptr);
    zombie.TakeDamage(3, nullptr);
    zombie.Kill();

    EXPECT_EQ(LiveZombies(), 1);
    EXPECT_EQ(zombie.GetBehaviour(), NONE);
    game.Run(5);
    // One coin for one death, read after five seconds so that a second payout would have had time
    // to arrive.
    EXPECT_EQ(CurrencyManager::_pCoins(), 1);
}

TEST(Zombie, DespawnsOutOfSight) {
    Stage game;
    game.RaiseZombie({200, GROUND, 0}).TryStartBehaviour(ZOMBIE_MOVE_ON_GROUND);
    Zombie& seen = game.RaiseZombie({0, GROUND, 15});
    seen.TryStartBehaviour(ZOMBIE_MOVE_ON_GROUND);
    game.Step(2);
    EXPECT_THAT(ZombieManager::_pInstance()->_pZombies(), testing::ElementsAre(&seen));
}

TEST(Zombie, EffectSlotsAreCappedAndAlwaysComeBack) {
    Stage game;
    std::vector<Zombie*> crowd;
    crowd.reserve(5);
    for (int i = 0; i < 5; ++i) crowd.push_back(&game.PutZombieAboard(Stage::DECK));

    for (Zombie* zombie : crowd) zombie->TakeDamage(1, nullptr);
    // Five are hit but three slots exist, so two go without the effect.
    EXPECT_EQ(Zombie::_currentZombieDeathFXCount, 3);
    game.Run(0.1f);
    for (Zombie* zombie : crowd) zombie->TakeDamage(1, nullptr);
    EXPECT_EQ(Zombie::_currentZombieDeathFXCount, 3);
    game.Run(0.2f);
    // It is now 0.3 s since the first blow and 0.2 s since the second. A timer left over from the
    // first blow would have ended the behaviour by now.
    EXPECT_EQ(crowd[0]->GetBehaviour(), TAKE_DAMAGE) << "the first knock-back must not end the second";
    game.Run(0.1f);
    EXPECT_EQ(Zombie::_currentZombieDeathFXCount, 0);

    for (Zombie* zombie : crowd) zombie->Kill();
    // Deaths may fill one slot more than blows: 4 out of the same five zombies.
    EXPECT_EQ(Zombie::_currentZombieDeathFXCount, 4);
    game.Run(0.8f);
    EXPECT_EQ(Zombie::_currentZombieDeathFXCount, 0);

    game.PutZombieAboard(Stage::DECK).Kill();
    // The level goes while a slot is still held. The count is static and outlives the level, so a
    // slot that was not handed back would be lost to later levels.
    GameManager::ReloadCurrentLevel();
    game.Run(0.5f);
    EXPECT_EQ(Zombie::_currentZombieDeathFXCount, 0);
}

TEST(Zombie, EachGoesForADifferentSurvivorWhileThereAreEnough) {
    Stage game({.helpers = 2});
    std::set<CharacterBase*> victims;
    for (int i = 0; i < 3; ++i) victims.insert(game.PutZombieAboard(Stage::DECK)._pEnemy().Get());
    // The player and two helpers make three survivors. The set drops duplicates, so a size of 3
    // means that no two zombies chose the same one.
    EXPECT_EQ(victims.size(), 3u);
    EXPECT_EQ(game.PutZombieAboard(Stage::DECK)._pEnemy(), &game.ThePlayer());
}

TEST(Zombie, IsCrushedByATileBuiltOverIt) {
    Stage game;
    Zombie& near = game.RaiseZombie({10, GROUND, -7});
    Zombie& far = game.RaiseZombie({11, GROUND, -7});
    for (Zombie* zombie : {&near, &far}) zombie->TryStartBehaviour(ZOMBIE_MOVE_ON_GROUND);
    // The zombies stand 3 and 4 units along x from the point that picks the tile, so the edge of
    // what it crushes must lie between them.
    game.TileAt({7, 0, -7}).Unlock(true);
    EXPECT_TRUE(near._pIsDead());
    EXPECT_FALSE(far._pIsDead());
}

TEST(Zombie, EverySoManyThatMeetTheSpikesDropACoin) {
    Stage game;
    const auto spikes = engine::FindAllWithTag(GlobalDefines::TAG_SPIKES).front()->GetComponent<engine::Collider>();
    // The middle of the spikes as an offset from the raft. Its x and z place the zombies, while
    // their height is that of the ground.
    const Vec3 strip = spikes->WorldBounds().center - game.TheRaft().GetTransform().Position();
    const int killsPerCoin = game.TheRaft()._pSpikeCoinRewardZombieCount();
    for (int kill = 1; kill <= killsPerCoin; ++kill) {
        Zombie& zombie = game.RaiseZombie({strip.x, GROUND, strip.z});
        zombie.TryStartBehaviour(ZOMBIE_MOVE_ON_GROUND);
        game.Step(3);
        ASSERT_TRUE(zombie._pIsDead());
        game.Run(4);
        // Integer division gives the coins due so far. If a coin took 5 kills, kills 1 to 4 would
        // expect 0 and the fifth would expect 1.
        EXPECT_EQ(CurrencyManager::_pCoins(), kill / killsPerCoin);
    }
}

TEST(Zombie, AHordeStormsARollingRaftAndIsBeatenBack) {
    Stage game;
    GameManager::RemoveSafeHaven();
    game.Build(SpawnType::Movement, TileType::JetEngine);
    game.TheRaft().Move();
    ZombieManager::_pInstance()->SetZombieCount(50);
    game.Run(5);

    GameManager::StartZombieHoarde(10);
    const auto isOnDeck = [](const auto& zombie) { return Stage::IsOnDeck(*zombie); };
    EXPECT_TRUE(game.RunUntil([&] { return std::ranges::count_if(game.TheRaft()._pZombiesOnRaft(), isOnDeck) >= 3; }));
    EXPECT_TRUE(game.RunUntil([] { return !GameManager::_p_ZombieHoardInProgress(); }, 60));
    EXPECT_TRUE(
        game.RunUntil([&] { return std::ranges::none_of(ZombieManager::_pInstance()->_pZombies(), isOnDeck); }));
}

}  // namespace
}  // namespace test
