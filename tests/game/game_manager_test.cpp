/*
 * Starts the game from prepared saves and checks what the level is built with, then checks what a
 * removed haven leaves behind. The saves reach the game through its configuration, and the results
 * are read from GameManager's static state once the level stands.
 */
#include "game/game_manager.h"

#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "game/voyage/home_raft.h"
#include "game/world/safe_haven.h"
#include "raft/economy/resource_pickup.h"
#include "support/stage.h"

namespace test {
namespace {

using testing::Contains;
using testing::HasSubstr;

TEST(LevelBuilding, ASavedBiomeOrRaftOutOfRangeStartsAtHomeWithTheHomeRaft) {
    const struct {
        int biome;
        int raft;
    } cases[] = {{9, 1}, {-1, 2}, {2, 0}, {1, 99}, {3, -4}};
    // One bad number of the two is enough to send both back to 0: biome 2 with raft 0 starts at
    // home just as biome 9 with raft 1 does.
    for (const auto& each : cases) {
        InNewProcess([each] {
            Game game({.biome = each.biome, .raft = each.raft});
            EXPECT_THAT(game.TakeErrors(), Contains(HasSubstr("out of range! Setting to 0")));
            EXPECT_TRUE(GameManager::IsAtHomeSafeArea());
            EXPECT_EQ(GameManager::_p_CurrentRaftIndex(), 0);
            EXPECT_TRUE(GameManager::_pRaft().As<HomeRaft>()) << "biome " << each.biome << ", raft " << each.raft;
        });
    }
}

TEST(LevelBuilding, AFocusLossBeforeTheLevelIsBuiltSavesNothingOverTheProgress) {
    PoseAsDevice(false);
    TestEngine game(PreparedSave{.stage = 4, .biome = 2, .raft = 3, .helpers = 2}.Config());
    // Stops at the first moment a GameManager is in the scene, without waiting for it to be
    // initialised, so that the focus changes come while the level is still to be built.
    ASSERT_TRUE(game.RunUntil([] { return bool(engine::FindInScene<GameManager>()); }));
    game->SetFocus(false);
    game->SetFocus(true);

    ASSERT_TRUE(game.RunUntil(GameManager::_pIsInitialised));
    EXPECT_EQ(GameManager::GetStage(), 4);
    EXPECT_EQ(GameManager::GetBiomeIndex(), 2);
    EXPECT_EQ(GameManager::_p_CurrentRaftIndex(), 3);
    EXPECT_EQ(GameManager::_pHelpersOnRaft().size(), 2);
}

TEST(SafeHavens, ARemovedHavenGivesItsPickupsBackToTheirPools) {
    Stage game;
    const auto haven =
        engine::Instantiate(*engine::LoadTemplate("templates/havens/haven_3"))->GetComponent<SafeHaven>();
    // RemoveSafeHaven takes no argument, so the haven has to be made the current one first.
    GameManager::_pCurrentSafeHaven(haven);
    haven->OnSpawn(game.TheRaft().GetTransform().Position().z + 60, false);
    game.Run(1);
    // A copy of the list, because the haven that owns the original is gone by the time the pickups
    // are checked.
    const std::vector<engine::Ref<ResourcePickup>> pickups = haven->_pPickups();
    ASSERT_FALSE(pickups.empty());

    GameManager::RemoveSafeHaven();
    game.Step();
    EXPECT_FALSE(haven);
    for (const engine::Ref<ResourcePickup>& pickup : pickups) {
        ASSERT_TRUE(pickup) << "a pooled pickup went down with its haven";
        EXPECT_FALSE(pickup->Owner().IsActive());
    }
}

}  // namespace
}  // namespace test
