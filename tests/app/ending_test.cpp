/*
 * Closes the game under various failures and checks what the ending reports: exit status, message,
 * log level and whether a box is shown. The table-driven test sets the clock by hand, so that the
 * times in the message are known. The last test goes on to start the game again and compares what
 * was really kept with what the message promised.
 */
#include "app/ending.h"

#include <cstdlib>

#include "engine/system/date_time.h"
#include "engine/system/files.h"
#include "engine/system/preference_store.h"
#include "engine/system/preferences.h"
#include "game/global_defines.h"
#include "support/full_disk.h"
#include "support/game_fixture.h"
#include "support/test_engine.h"

namespace {

using engine::DateTime;
using engine::LogLevel;
using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;

/// How a run goes wrong at its end, and how the process must end.
struct WrongEnd {
    // Also becomes the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    bool savesBefore;  ///< A save goes through at 14:05 before the end.
    bool isDiskFullAtQuit;
    bool isOnlyTheCopyBehind;
    const char* runFailure;  ///< Why the run fails, or none.
    int status;
    // Checked only when `says` has entries, since an end with nothing to say has no level that
    // matters.
    LogLevel level;
    bool isBoxShown;
    // Parts that the message must contain, in any order. Empty means that there must be no message
    // at all.
    std::vector<std::string> says;

    // GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
    friend void PrintTo(const WrongEnd& end, std::ostream* stream) { *stream << end.what; }
};

class Endings : public testing::TestWithParam<WrongEnd> {};

TEST_P(Endings, SayWhatTheCloseDidNotSaveAndSinceWhenAndEndWithTheRightStatus) {
    const WrongEnd& end = GetParam();
    test::InNewProcess([&] {
        DateTime now(2031, 5, 6, 13, 50);
        // The clock reads `now` by reference, so each later assignment moves the time for the
        // engine too. The start is therefore at 13:50, the time reported when no save went
        // through.
        engine::SetWallClock([&] { return now; });
        test::TestEngine game;
        if (end.isOnlyTheCopyBehind) {
            // A folder where the copy's journal goes fails only the copy, for root too.
            std::filesystem::create_directory(test::DataFolder() / "preferences.last-good.db-journal");
        }
        if (end.savesBefore) {
            now = DateTime(2031, 5, 6, 14, 5);
            engine::preferences::SetInt("coins", 5);
            engine::preferences::Flush();
        }
        now = DateTime(2031, 5, 6, 14, 30);
        // Changed but not flushed, so the close has something left to save. If it fails, 14:05 is
        // the last save where there was one.
        engine::preferences::SetInt("coins", 6);
        if (end.runFailure) engine::QuitForFailure(end.runFailure);
        {
            // The disk fills only for the close, after the earlier save went through, and the
            // block's end frees it before anything is checked.
            std::optional<test::FullDisk> full;
            if (end.isDiskFullAtQuit) full.emplace();
            game->Quit();
        }
        game.TakeErrors();
        game.TakeWarnings();

        // Read after the close, because the result of the last save is known only then.
        const Ending ending = EndingOf(engine::FailureReason(), engine::SavesAtQuit());
        EXPECT_EQ(ending.status, end.status);
        if (end.says.empty()) {
            EXPECT_THAT(ending.said, IsEmpty());
        }
        for (const std::string& words : end.says) EXPECT_THAT(ending.said, HasSubstr(words));
        if (!end.says.empty()) {
            EXPECT_EQ(ending.level, end.level);
        }
        EXPECT_EQ(ending.isBoxShown, end.isBoxShown);
        // Takes the clock away before `now` goes out of scope.
        engine::SetWallClock({});
    });
}

INSTANTIATE_TEST_SUITE_P(
    , Endings,
    testing::Values(WrongEnd{"Whole", true, false, false, nullptr, EXIT_SUCCESS, LogLevel::MESSAGE, false, {}},
                    WrongEnd{"TheFileSizeLimitIsReachedAfterASave",
                             true,
                             true,
                             false,
                             nullptr,
                             EXIT_FAILURE,
                             LogLevel::ERROR,
                             false,
                             {"The game ended without saving what was played since its last save, at 14:05",
                              test::DataFolder().string() + " have reached the file-size limit", "ulimit -f"}},
                    WrongEnd{"TheFileSizeLimitIsReachedBeforeAnySave",
                             false,
                             true,
                             false,
                             nullptr,
                             EXIT_FAILURE,
                             LogLevel::ERROR,
                             false,
                             {"since it started, at 13:50"}},
                    WrongEnd{"OnlyTheSpareCopyIsBehind",
                             true,
                             false,
                             true,
                             nullptr,
                             EXIT_SUCCESS,
                             LogLevel::WARNING,
                             false,
                             {"Your progress is saved, but its spare copy could not be written"}},
                    WrongEnd{"TheRunFailsAndSoDoesItsLastSave",
                             true,
                             true,
                             false,
                             "The content is damaged.",
                             EXIT_FAILURE,
                             LogLevel::ERROR,
                             true,
                             {"The content is damaged.", "without saving what was played since"}},
                    WrongEnd{"TheRunFailsWithItsSavesWhole",
                             true,
                             false,
                             false,
                             "The content is damaged.",
                             EXIT_FAILURE,
                             LogLevel::ERROR,
                             true,
                             {"The content is damaged."}}),
    [](const testing::TestParamInfo<WrongEnd>& info) { return info.param.what; });

/// Gives the current biome in both files of the store a value of another kind, as a hand may.
void EditTheBiome() {
    // Both files are changed, so neither still holds the good biome. The other values stay as they
    // were, which lets the last run look for them.
    for (const char* name : {engine::PreferenceStore::FILE_NAME, engine::PreferenceStore::LAST_GOOD_FILE_NAME}) {
        const engine::PreferenceFile file(test::DataFolder() / name);
        engine::PreferenceMap values = file.Read().value();
        values.insert_or_assign(GlobalDefines::SK_CURRENT_BIOME, "x");
        file.Write(values, false);
    }
}

// Three runs share one data folder. The first saves a game, the second starts from the edited
// files with no room to write and closes, and the third starts with room again and must find the
// first run's coins and raft.
TEST(Ending, AFirstSaveThatFailsAfterAValueOfAnotherKindLeavesTheGameThatTheCloseSaysIsSaved) {
    test::InNewProcess([] {
        test::Game game({.raft = 3, .coins = 22});
        game.RunUntilInControl();
    });
    EditTheBiome();
    test::InNewProcess([] {
        // Full before the game is made, so that even its first save fails.
        std::optional<test::FullDisk> full(std::in_place);
        test::Game game = test::Game::AsSaved();
        game.RunUntilInControl();
        game->Quit();
        full.reset();
        game.TakeErrors();
        const Ending ending = EndingOf(engine::FailureReason(), engine::SavesAtQuit());
        EXPECT_EQ(ending.status, EXIT_FAILURE);
        EXPECT_THAT(ending.said, AllOf(HasSubstr("The saved game is as it was then"),
                                       HasSubstr("the next start goes on from there")));
    });

    test::Game game = test::Game::AsSaved();
    game.RunUntilInControl();
    EXPECT_EQ(engine::preferences::GetInt(GlobalDefines::SK_COINS), 22);
    EXPECT_EQ(engine::preferences::GetInt(GlobalDefines::SK_CURRENT_RAFT), 3);
    // Asserted and not just expected, because the next line dereferences it.
    ASSERT_TRUE(engine::preferences::DamagedAtStart()) << "the notice is told";
    EXPECT_TRUE(engine::preferences::DamagedAtStart()->isPartial);
    game.TakeErrors();
}

}  // namespace
