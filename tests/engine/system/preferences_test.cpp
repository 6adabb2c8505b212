#include "engine/system/preferences.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <random>
#include <thread>

#include "engine/system/files.h"
#include "engine/system/preference_store.h"
#include "support/test_engine.h"

namespace engine {
namespace {

using namespace preferences;
using test::InNewProcess;
using test::TestEngine;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

files::Path MainFile() {
    return test::DataFolder() / PreferenceStore::FILE_NAME;
}

TEST(Preferences, ValuesSurviveARestartExactlyAndKindsStayApart) {
    const std::vector<float> floats = {0.1f, -0.0f, 3.0f, 1e-45f, 3.4028235e38f, INFINITY};
    const std::string text("'; DROP TABLE preferences; --\0木", 33);
    InNewProcess([&] {
        TestEngine game;
        for (size_t i = 0; i < floats.size(); ++i) SetFloat(std::to_string(i), floats[i]);
        SetFloat("nan", NAN);
        SetString(text, text);
        SetString("digits", "12");
        SetString("empty", "");
        SetString("changed", "first a string");
        SetInt("changed", INT32_MIN);
        SetInt("gone", 1);
        Flush();
        DeleteKey("gone");  // Left for the flush at quit.
    });

    TestEngine game;
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(std::bit_cast<uint32_t>(GetFloat(std::to_string(i), 7)), std::bit_cast<uint32_t>(floats[i]));
    }
    EXPECT_TRUE(std::isnan(GetFloat("nan")));
    EXPECT_EQ(GetString(text), text);
    EXPECT_EQ(GetString("empty", "default"), "");
    EXPECT_EQ(GetInt("digits", -1), -1);
    EXPECT_EQ(GetInt("changed"), INT32_MIN);
    EXPECT_EQ(GetString("changed", "default"), "default");
    EXPECT_FALSE(HasKey("gone"));
}

TEST(Preferences, AFlushWithNothingChangedTouchesNoFile) {
    TestEngine game;
    SetInt("coins", 5);
    Flush();
    files::Delete(MainFile());
    SetInt("coins", 5);
    DeleteKey("absent");
    Flush();
    EXPECT_FALSE(files::FileExists(MainFile()));
}

class DamagedPreferences : public testing::TestWithParam<size_t> {};

TEST_P(DamagedPreferences, AreMovedAsideAndTheLastGoodCopyIsUsed) {
    InNewProcess([] {
        TestEngine game;
        SetInt("coins", 5);
    });
    const std::string damaged = files::ReadBytes(MainFile()).substr(0, GetParam()) + std::string(4096, 'x');
    files::Write(MainFile(), damaged);
    files::Write(MainFile() += ".damaged-1", "from an earlier accident");

    InNewProcess([] {
        TestEngine game;
        EXPECT_EQ(GetInt("coins"), 5);
        EXPECT_THAT(game.TakeWarnings(), Contains(HasSubstr("last good copy")));
    });
    EXPECT_EQ(files::ReadBytes(MainFile() += ".damaged-2"), damaged);

    TestEngine game;
    EXPECT_EQ(GetInt("coins"), 5);
    EXPECT_THAT(game.TakeWarnings(), IsEmpty());
}

// The header, the schema, and the page that holds the values.
INSTANTIATE_TEST_SUITE_P(FromByte, DamagedPreferences, testing::Values(0, 100, 4096));

TEST(Preferences, AnEmptiedFileFallsBackOnTheCopyAndTwoDamagedFilesStartAfresh) {
    InNewProcess([] {
        TestEngine game;
        SetInt("coins", 5);
    });
    files::Write(MainFile(), "");
    InNewProcess([] {
        TestEngine game;
        EXPECT_EQ(GetInt("coins"), 5);
    });

    for (const auto& file : files::ListFiles(test::DataFolder())) files::Write(file, std::string(512, 'x'));
    TestEngine game;
    EXPECT_FALSE(HasKey("coins"));
    EXPECT_THAT(game.TakeWarnings(), Contains(HasSubstr("no good copy")));
    EXPECT_EQ(files::ListFiles(test::DataFolder()).size(), 4u) << "both damaged files are kept beside the new ones";
}

TEST(Preferences, AFailedFlushKeepsTheValuesAndIsTriedAgain) {
    InNewProcess(
        [] {
            TestEngine game;
            SetInt("coins", 5);
            Flush();

            std::signal(SIGXFSZ, SIG_IGN);
            rlimit roomy{};
            getrlimit(RLIMIT_FSIZE, &roomy);
            const rlimit full{0, roomy.rlim_max};
            SetInt("coins", 6);
            setrlimit(RLIMIT_FSIZE, &full);
            Flush();
            setrlimit(RLIMIT_FSIZE, &roomy);
            ASSERT_THAT(game.TakeErrors(), testing::ElementsAre(HasSubstr("Cannot save")));

            Flush();
            raise(SIGKILL);
        },
        SIGKILL);

    TestEngine game;
    EXPECT_EQ(GetInt("coins"), 6);
}

TEST(Preferences, ASecondCopyOfTheGameStopsWithAClearMessage) {
    const PreferenceStore firstCopy(test::DataFolder());
    InNewProcess([] {
        EXPECT_THAT([] { TestEngine game; }, testing::ThrowsMessage<DataFolderInUse>(HasSubstr("already running")));
    });
}

constexpr int KEY_COUNT = 200;

std::string ValueOf(int generation) {
    return std::string(100, 'v') + std::to_string(generation);
}

/// Tells `report` the generation of each flush that has ended.
[[noreturn]] void FlushForEver(const files::Path& folder, int report) {
    const PreferenceStore store(folder);
    for (int generation = GetInt("generation") + 1;; ++generation) {
        SetInt("generation", generation);
        for (int key = 0; key < KEY_COUNT; ++key) SetString(std::to_string(key), ValueOf(generation));
        Flush();
        if (write(report, &generation, sizeof generation) < 0) _exit(EXIT_FAILURE);
    }
}

/// Returns the last generation known to have been flushed.
int KillWhileFlushing(const files::Path& folder, std::chrono::microseconds delay) {
    int reports[2];
    EXPECT_EQ(pipe(reports), 0);
    const pid_t writer = fork();
    if (writer < 0) throw std::runtime_error("Cannot fork");
    if (writer == 0) FlushForEver(folder, reports[1]);
    close(reports[1]);

    int flushed = 0;
    EXPECT_GT(read(reports[0], &flushed, sizeof flushed), 0);
    std::this_thread::sleep_for(delay);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    while (read(reports[0], &flushed, sizeof flushed) > 0) continue;
    close(reports[0]);
    return flushed;
}

TEST(Preferences, AKillDuringAFlushLeavesTheStoreWhollyOldOrWhollyNew) {
    std::mt19937 random(7);
    int cutShort = 0;
    for (int round = 0; round < 100; ++round) {
        const int flushed = KillWhileFlushing(test::DataFolder(), std::chrono::microseconds(random() % 10'000));
        cutShort += files::ListFiles(test::DataFolder()).size() > 2;  // A journal was left behind.

        // Each file by itself, so that the copy cannot cover for the main one.
        for (const char* name : {PreferenceStore::FILE_NAME, PreferenceStore::LAST_GOOD_FILE_NAME}) {
            const PreferenceMap values = PreferenceFile(test::DataFolder() / name).Read().value();
            const int generation = std::get<int>(values.at("generation"));
            ASSERT_THAT(generation, testing::AnyOf(flushed, flushed + 1));
            for (int key = 0; key < KEY_COUNT; ++key) {
                ASSERT_EQ(std::get<std::string>(values.at(std::to_string(key))), ValueOf(generation));
            }
        }
    }
    EXPECT_GT(cutShort, 0) << "no kill fell inside a transaction";
    RecordProperty("transactions_cut_short", cutShort);
}

}  // namespace
}  // namespace engine
