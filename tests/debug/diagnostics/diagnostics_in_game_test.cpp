/*
 * Runs the whole game and checks its diagnostics by what they leave behind: the engine log on disk
 * and the pixels of captured pictures. The log test uses two processes in turn, the second
 * starting from the save that the first one wrote. The drawing tests set the frame rate flag in
 * the save data, reload the level so that the new display picks it up, and then count near-white
 * pixels in boxes where a readout must or must not be.
 */
#include <cstdlib>

#include "debug/diagnostics/debug_fps_display.h"
#include "debug/diagnostics/debug_profiler_base.h"
#include "debug/menu/debug_menu_support.h"
#include "engine/render/display/display.h"
#include "engine/render/display/screen.h"
#include "engine/system/files.h"
#include "game/game_manager.h"
#include "game/save_data.h"
#include "storage/save_data/save_data_facade.h"
#include "support/game_fixture.h"

namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

constexpr const char* QUIT_RECORD = "External Message Handler destroyed [OnQuit]";
// Logged once for each level start, so its count tells how many starts one log file holds.
constexpr const char* LEVEL_START = "[GameManager]  startInitialising\r\n";

std::string ReadLog() {
    return engine::files::ReadBytes(test::DataFolder() / "EngineLog.txt");
}

// Counts matches that do not overlap, since each search resumes behind the last match. The part
// must not be empty, or the search would resume where it stands and never end.
int CountOf(const std::string& text, std::string_view part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The search takes in inactive objects because the display's object is inactive while the saved
// flag is off.
engine::Ref<DebugFPSDisplay> FindDisplay() {
    return GameManager::_pInstance()->GetComponentInChildren<DebugFPSDisplay>(engine::Inactive::INCLUDE);
}

// The step comes before the wait because the old level may still report itself initialised, which
// would end the wait at once. A failed assertion here leaves only this helper, not the calling
// test.
void ReloadLevel(test::Game& game) {
    GameManager::ReloadCurrentLevel();
    game.Step();
    ASSERT_TRUE(game.RunUntil(GameManager::_pIsInitialised));
}

/// The boot scene's serializer outlives every load of the game and keeps one file a run; the saved flag shows the
/// frame rate at the next start.
TEST(Diagnostics, EachRunLogsToItsOwnFileAndTheSavedFlagShowsTheFrameRate) {
    test::InNewProcess([] {
        test::Game game;
        const auto display = FindDisplay();
        ASSERT_TRUE(display);
        EXPECT_FALSE(display->Owner().IsActiveSelf());
        EXPECT_EQ(CountOf(ReadLog(), LEVEL_START), 1);
        EXPECT_THAT(ReadLog(), Not(HasSubstr("External Message Handler destroyed")));

        // The flag is changed in memory and then written out: the reload below shows it in this
        // process, and the second process finds it in the save.
        GameManager::_pSaveData()._data._showFPS = true;
        VeltoEngine::SaveData::SaveDataFacade::Save();
        ReloadLevel(game);
        EXPECT_EQ(CountOf(ReadLog(), LEVEL_START), 2) << "the level change must not empty the file";
        // The display is looked up again because the one found earlier belonged to the level that
        // was replaced.
        EXPECT_TRUE(FindDisplay()->Owner().IsActive()) << "the new level's readout";
        game->Quit();
        // The quit record must close the file, and the count below shows that the level change did
        // not write one as well.
        EXPECT_THAT(ReadLog(), EndsWith(std::string(QUIT_RECORD) + "\r\n\r\n"));
        EXPECT_EQ(CountOf(ReadLog(), QUIT_RECORD), 1);
    });
    test::InNewProcess([] {
        test::Game game = test::Game::AsSaved();
        const auto display = FindDisplay();
        ASSERT_TRUE(display);
        EXPECT_TRUE(display->Owner().IsActive());
        game.Run(1);
        EXPECT_THAT(display->_pCurrentFpsString(), MatchesRegex("^6[0-2]$"));
        EXPECT_EQ(CountOf(ReadLog(), LEVEL_START), 1) << "a new run, a new file";
        EXPECT_THAT(ReadLog(), Not(HasSubstr(QUIT_RECORD)));
    });
}

/// Of a phone-sized picture, how many pixels in a box, from the top left, are near white.
int CountWhite(const engine::Picture& picture, glm::ivec2 topLeft, glm::ivec2 size) {
    int count = 0;
    for (int y = topLeft.y; y < topLeft.y + size.y; ++y) {
        for (int x = topLeft.x; x < topLeft.x + size.x; ++x) {
            // Rows of the picture are counted from the bottom, so the row is flipped: in a picture
            // 960 high, y = 72 from the top reads row 887.
            const glm::u8vec4 pixel = picture.At(x, picture.size.y - 1 - y);
            // The comparison adds 0 or 1. All three channels must exceed 230, so a yellow with
            // little blue is not counted.
            count += pixel.r > 230 && pixel.g > 230 && pixel.b > 230;
        }
    }
    return count;
}

void Keep(const engine::Picture& picture, const std::string& name) {
    ASSERT_TRUE(picture.SavePng(test::DataFolder() / name));
    // With the variable unset, only the copy in the test's data folder is written.
    if (const char* folder = std::getenv("DRIFTDECK_PICTURES")) {
        ASSERT_TRUE(picture.SavePng(std::string(folder) + "/" + name));
    }
}

TEST(Diagnostics, TheFrameRateAndTheProfilerAreDrawnOverTheGame) {
    engine::Display display;
    test::Game game;
    GameManager::_pSaveData()._data._showFPS = true;
    ReloadLevel(game);
    game.Run(1);
    const engine::Picture withRate = display.Capture();
    Keep(withRate, "frame_rate.png");
    // The readout stands in the top left corner under the stock, which the HUD leaves free, in 22 px letters.
    EXPECT_GT(CountWhite(withRate, {8, 72}, {90, 32}), 80);
    // Counting the same box with the readout off shows that the white pixels came from the readout
    // and not from the game behind it.
    GameManager::ToggleFPSDisplay();
    game.Step(2);
    EXPECT_LT(CountWhite(display.Capture(), {8, 72}, {90, 32}), 10) << "the game alone";
    GameManager::ToggleFPSDisplay();
    game.Step(2);

    const auto profiler = VeltoEngine::MainProfiler::_pInstance();
    profiler->_pIsEnabled(true);
    game.Step(2);
    const engine::Picture withProfiler = display.Capture();
    Keep(withProfiler, "profiler.png");
    // The root's line at the top left, over a darkened game.
    EXPECT_GT(CountWhite(withProfiler, {0, 0}, {150, 24}), 30);
    // The picture taken before the profiler was enabled serves as the control. Its readout does
    // not disturb the count, as this box ends at y = 24 and the readout's begins at 72.
    EXPECT_LT(CountWhite(withRate, {0, 0}, {150, 24}), 10) << "the game alone";
    const glm::u8vec4 middle = withRate.At(270, 480);
    const glm::u8vec4 darkened = withProfiler.At(270, 480);
    // The 8-bit channels are promoted to int when added, so a sum of up to 765 does not wrap.
    EXPECT_LT(darkened.r + darkened.g + darkened.b, middle.r + middle.g + middle.b);
}

class ReadoutOverTheMenu : public testing::TestWithParam<glm::ivec2> {};

INSTANTIATE_TEST_SUITE_P(, ReadoutOverTheMenu, testing::Values(glm::ivec2{540, 960}, glm::ivec2{540, 1260}),
                         [](const auto& each) {
                             // Names each case by its size, such as 540x960, using only characters
                             // that a test name may hold.
                             return std::to_string(each.param.x) + "x" + std::to_string(each.param.y);
                         });

/// The menu's title is drawn in yellow and the readout in white: no white may fall on the title's band, and the
/// readout still shows above it.
TEST_P(ReadoutOverTheMenu, KeepsAboveTheDebugMenusTitle) {
    // The size is set before the display and the game are made, so that both start with it.
    engine::screen::SetSize(GetParam());
    engine::Display display;
    test::Game game;
    GameManager::_pSaveData()._data._showFPS = true;
    ReloadLevel(game);
    game.Run(1);
    test::MenuUser menu(game);
    menu.Open();
    game.Step(2);
    const engine::Picture picture = display.Capture();
    Keep(picture, "frame_rate_over_the_menu.png");

    const engine::Rect title = test::MenuUser::Manager()._pMenuTitleArea();
    const glm::ivec2 titleTopLeft(title.Min());
    EXPECT_EQ(CountWhite(picture, titleTopLeft, glm::ivec2(title.Size())), 0);
    // The box spans the full width from the top of the screen down to the title's upper edge, so
    // the readout is found wherever it stands above the title.
    EXPECT_GT(CountWhite(picture, {0, 0}, {GetParam().x, titleTopLeft.y}), 150);
}

}  // namespace
