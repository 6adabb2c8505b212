#include "debug/diagnostics/debug_fps_display.h"
#include "engine/system/files.h"
#include "game/game_manager.h"
#include "game/save_data.h"
#include "storage/save_data/save_data_facade.h"
#include "support/game_fixture.h"

namespace {

using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

constexpr const char* QUIT_RECORD = "External Message Handler destroyed [OnQuit]";

std::string ReadLog() {
    return engine::files::ReadBytes(test::DataFolder() / "EngineLog.txt");
}

engine::Ref<DebugFPSDisplay> FindDisplay() {
    return GameManager::_pInstance()->GetComponentInChildren<DebugFPSDisplay>(engine::Inactive::INCLUDE);
}

/// The boot scene's serializer outlives the load of the game and keeps one file a run; the saved flag shows the
/// frame rate at the next start.
TEST(Diagnostics, EachRunLogsToItsOwnFileAndTheSavedFlagShowsTheFrameRate) {
    test::InNewProcess([] {
        test::Game game;
        const auto display = FindDisplay();
        ASSERT_TRUE(display);
        EXPECT_FALSE(display->Owner().IsActiveSelf());
        EXPECT_THAT(ReadLog(), HasSubstr("[GameManager]  startInitialising\r\n"));
        EXPECT_THAT(ReadLog(), Not(HasSubstr("External Message Handler destroyed")));

        GameManager::_pSaveData()._data._showFPS = true;
        VeltoEngine::SaveData::SaveDataFacade::Save();
        game->Quit();
        EXPECT_THAT(ReadLog(), testing::EndsWith(std::string(QUIT_RECORD) + "\r\n\r\n"));
    });
    test::InNewProcess([] {
        test::Game game = test::Game::AsSaved();
        const auto display = FindDisplay();
        ASSERT_TRUE(display);
        EXPECT_TRUE(display->Owner().IsActive());
        game.Run(1);
        EXPECT_THAT(display->_pCurrentFpsString(), MatchesRegex("^6[0-2]$"));
        EXPECT_THAT(ReadLog(), HasSubstr("[GameManager]  startInitialising\r\n"));
        EXPECT_THAT(ReadLog(), Not(HasSubstr(QUIT_RECORD)));
    });
}

}  // namespace
