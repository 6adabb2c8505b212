#include "game/saved_numbers.h"

#include "characters/character_base.h"
#include "game/game_manager.h"
#include "game/tuning/zephal_mapping.h"
#include "game/voyage/home_raft.h"
#include "raft/stations/sos_beacon.h"
#include "raft/stations/town_hall.h"
#include "raft/tiles/tile.h"
#include "storage/save_data/save_data_facade.h"
#include "support/game_fixture.h"
#include "ui/popups/home/screen_overlay_leave_home_safe_area.h"
#include "ui/popups/voyage/screen_overlay_return_to_home_safe_area.h"
#include "ui/screen_checks.h"

namespace test {
namespace {

using namespace GlobalDefines;
using testing::Contains;
using testing::HasSubstr;
using VeltoEngine::SaveData::SaveDataFacade;

/// About 150 levels in.
constexpr int LONG_TIME_SURVIVORS = 1005;

HomeRaft& Home() {
    return *GameManager::_pRaft().As<HomeRaft>();
}

/// The helpers made at home, and those still waiting in the town hall to be made.
int ResidentsFound() {
    return static_cast<int>(Home()._pHelpersOnRaft().size()) + Home()._pTownHall()->_pResidentsNotMade();
}

int OutOfTheHall() {
    return static_cast<int>(
        std::ranges::count_if(Home()._pHelpersOnRaft(), [](const auto& helper) { return helper->Owner().IsActive(); }));
}

bool IsHomeInControl() {
    return GameManager::IsAtHomeSafeArea() && GameManager::_pGameState() == GameManager::EGameState::RESUME_SAFE_AREA;
}

TEST(LongGame, ATownOfAThousandSurvivorsIsKeptThroughALevelAndGrowsByTheNextRescue) {
    Game game(
        {.atHome = true, .wood = 100, .metal = 100, .rope = 100, .coins = 100, .survivorsAtHome = LONG_TIME_SURVIVORS});
    game.RunUntilInControl();
    EXPECT_EQ(Home()._helpersAtHomeRaftCount, LONG_TIME_SURVIVORS);
    EXPECT_EQ(ResidentsFound(), LONG_TIME_SURVIVORS);
    EXPECT_TRUE(Home()._pTownHall()->AllLevelsUnlocked());

    // The farms take helpers from the deck, and the hall sends others out in their place.
    for (const auto& tile : GameManager::_pTiles()) {
        if (!tile->_pIsUnlocked()) tile->Unlock(false);
    }
    game.Run(10);
    EXPECT_GT(OutOfTheHall(), static_cast<int>(HELPER_ROAM_HOME_RAFT_COUNT));
    EXPECT_EQ(Home()._helpersRoamingHomeRaftCount, static_cast<int>(HELPER_ROAM_HOME_RAFT_COUNT));
    EXPECT_TRUE(GameManager::_pInstance()->FindInactiveHelperOnRaft()) << "nobody is left to send out";
    EXPECT_EQ(ResidentsFound(), LONG_TIME_SURVIVORS);

    game.PlacePlayer({7, 0, -21});
    game.Run(SETTLE_SECONDS);
    ASSERT_TRUE(game.finger.Tap(ScreenOverlayLeaveHomeSafeArea::_pInstance(), "OnBtnContinue"));
    ASSERT_TRUE(game.RunUntil([] { return GameManager::_pIsInitialised() && !GameManager::IsAtHomeSafeArea(); }));
    game.RunUntilInControl();
    EXPECT_EQ(SaveDataFacade::GetInt(SK_CURRENT_HOME_RAFT_HELPER_COUNT, 0), LONG_TIME_SURVIVORS);

    GameManager::_pInstance()->CheatAddHelperToRaft();
    GameManager::GetTileById("RAFT_SOS")->Unlock(true);
    game.Step();
    const auto beacon = engine::FindInScene<SosBeacon>();
    game.PlacePlayer(beacon->_pActionCircle()->GetTransform().Position());
    ASSERT_TRUE(game.RunUntil([&] { return beacon->_pIsFixed(); }, 20));
    const auto popup = ScreenOverlayReturnToHomeSafeArea::_pInstance();
    ASSERT_TRUE(game.RunUntil([&] { return popup->_pIsShowing(); }, 5));
    game.Run(SETTLE_SECONDS);
    ASSERT_TRUE(game.finger.Tap(popup, "OnBtnContinue"));

    ASSERT_TRUE(game.RunUntil(IsHomeInControl, 90));
    game.Run(SETTLE_SECONDS);
    EXPECT_EQ(Home()._helpersAtHomeRaftCount, LONG_TIME_SURVIVORS + 1);
    EXPECT_EQ(ResidentsFound(), LONG_TIME_SURVIVORS + 1);
    SaveDataFacade::Save();
    EXPECT_EQ(SaveDataFacade::GetInt(SK_CURRENT_HOME_RAFT_HELPER_COUNT, 0), LONG_TIME_SURVIVORS + 1);
}

TEST(LongGame, ADamagedCountStageOrLevelIsHeldAtItsGuardAndWrittenBackSo) {
    struct Guarded {
        bool isAtHome;
        std::string_view key;
        int damaged;
        int held;
        std::function<int()> read;
        /// What play makes of it, and saves.
        int inPlay;
        /// Otherwise it is written only when it changes.
        bool isSavedWithTheGame = true;
    };
    const int topLevel = static_cast<int>(GameManager::ZephalMapping::Get().survivors_for_homebase_level.size());
    const std::vector<Guarded> cases = {
        {true, SK_CURRENT_HOME_RAFT_HELPER_COUNT, 2'000'000'000, MAX_SAVED_SURVIVORS,
         [] { return Home()._helpersAtHomeRaftCount; }, MAX_SAVED_SURVIVORS},
        {true, SK_CURRENT_HOME_RAFT_HELPER_VISITED_TOWNHALL_COUNT, 20'000'000, MAX_SAVED_SURVIVORS,
         [] { return Home()._helpersVisitedTownHallCount; }, MAX_SAVED_SURVIVORS},
        {true, SK_CURRENT_STAGE, 7'000'000, 1'000'000, [] { return GameManager::GetStage(); }, 1'000'000},
        // Every survivor past the top saves one level above it, which the home shows as the top.
        {true, SK_CURRENT_HOME_RAFT_LEVEL, 99, topLevel + 1, [] { return Home()._level; }, topLevel},
        {false, SK_NUM_HELPERS_WITH_PLAYER, 5000, MAX_SAVED_CREW,
         [] { return static_cast<int>(GameManager::_pHelpersOnRaft().size()); }, MAX_SAVED_CREW},
        {false, SK_NUM_HELPERS_SAVED_COUNT, 20'000'000, MAX_SAVED_SURVIVORS, [] { return Raft::_pHelpersSavedCount(); },
         MAX_SAVED_SURVIVORS, false},
    };
    for (const bool isAtHome : {true, false}) {
        InNewProcess([&cases, isAtHome] {
            engine::EngineConfig config = PreparedSave{.atHome = isAtHome, .survivorsAtHome = 100}.Config();
            config.loadHooks.emplace_back([&cases] {
                for (const Guarded& each : cases) SaveDataFacade::SetInt(each.key, each.damaged);
            });
            PoseAsDevice(false);
            TestEngine game(std::move(config));
            ASSERT_TRUE(game.RunUntil(GameManager::_pIsInitialised, 60));
            game.Run(1);

            const std::vector<std::string> errors = game.TakeErrors();
            GameManager::_pInstance()->Save();
            if (isAtHome) Home().Save();
            SaveDataFacade::Save();
            for (const Guarded& each : cases) {
                if (each.isAtHome != isAtHome) continue;
                EXPECT_THAT(
                    errors,
                    Contains(HasSubstr(fmt::format("\"{}\" is out of range; holding it at {}", each.key, each.held))));
                EXPECT_EQ(each.read(), each.inPlay) << each.key;
                if (each.isSavedWithTheGame) EXPECT_EQ(SaveDataFacade::GetInt(each.key, 0), each.inPlay) << each.key;
            }
        });
    }
}

}  // namespace
}  // namespace test
