// The first-time-user funnel, in the real game.
#include "game/game_manager.h"
#include "raft/tiles/tile.h"
#include "services/analytics/project_analytics_facade.h"
#include "support/game_fixture.h"
#include "support/recording_bridge.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Empties the bridge entirely: calls without the prefix are discarded, not kept for a later Take.
std::vector<std::string> TakeStartingWith(test::RecordingBridge& bridge, std::string_view prefix) {
    std::vector<std::string> calls = bridge.Take();
    std::erase_if(calls, [&](const std::string& call) { return !call.starts_with(prefix); });
    return calls;
}

TEST(AnalyticsFunnel, GoesOnFromTheFirstVisitHomeIntoTheSecondLevel) {
    test::Game game({.stage = 0, .atHome = true});
    test::RecordingBridge& bridge = test::RecordingBridge::Install();
    game.Run(3);
    // Walks through the steps up to the first visit home, since a funnel step is reported only in
    // its turn. The Take afterwards throws these reports away.
    ProjectAnalyticsFacade::SetInLevelGameplay();
    ProjectAnalyticsFacade::OnOpeningCutsceneStart();
    ProjectAnalyticsFacade::SetInMetaGameplay();
    bridge.Take();

    // Raises the unlock event directly instead of buying the tile, which is enough for the
    // analytics to report it.
    Tile::_OnAnyTileUnlocked_SurvivesLevelLoad.Raise(*GameManager::GetTileById("3B_WORKBENCH"), true);
    EXPECT_THAT(bridge.Take(), ElementsAre(StartsWith("SafeArea:Map:"),
                                           StartsWith("ChunkUnlocked:SafeArea:3B_WORKBENCH="), "FTUE:WorkbenchUnlock"));

    ProjectAnalyticsFacade::OnBlueprintPurchased();
    GameManager::SwitchGameState(GameManager::EGameState::LOAD_RANDOM_LEVEL);
    // Gives the switch to the next level time to happen, since "FTUE:StartLevel2" depends on it.
    // Other reports made meanwhile are filtered out.
    game.Run(2);
    EXPECT_THAT(TakeStartingWith(bridge, "FTUE:"),
                ElementsAre("FTUE:BluePrintFirst", "FTUE:ExitSafeAreaFirst", "FTUE:StartLevel2"));
}

}  // namespace
