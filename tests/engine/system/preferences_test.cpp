#include "engine/system/preferences.h"

#include <sys/prctl.h>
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
using testing::AllOf;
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
            EXPECT_THAT(SaveFailure(), AllOf(HasSubstr("not being saved"), HasSubstr(test::DataFolder().string())));

            Flush();
            EXPECT_THAT(SaveFailure(), IsEmpty());
            raise(SIGKILL);
        },
        SIGKILL);

    TestEngine game;
    EXPECT_EQ(GetInt("coins"), 6);
}

/// What a start can meet that is not damage, as a player whom permission bits stop: the process gives up root.
struct Unreadable {
    const char* what;
    std::function<void()> spoil;
    std::function<void()> mend;

    friend void PrintTo(const Unreadable& unreadable, std::ostream* stream) { *stream << unreadable.what; }
};

using enum std::filesystem::perms;

void SetPermissions(const files::Path& path, std::filesystem::perms permissions) {
    std::filesystem::permissions(path, permissions);
}

class UnreadablePreferences : public testing::TestWithParam<Unreadable> {};

TEST_P(UnreadablePreferences, StopTheStartNamingTheFolderAndAreLeftAsTheyWere) {
    InNewProcess([] {
        TestEngine game;
        SetInt("coins", 5);
    });
    const std::string store = files::ReadBytes(MainFile());
    const std::vector<files::Path> files = files::ListFiles(test::DataFolder());
    // Whoever the process turns into must reach the data folder, as a player reaches their own home.
    SetPermissions(test::DataFolder().parent_path(), all);
    GetParam().spoil();

    InNewProcess([] {
        const uid_t nobody = 65534;
        if (geteuid() == 0) {
            ASSERT_TRUE(setgid(nobody) == 0 && setuid(nobody) == 0);
        }
        prctl(PR_SET_DUMPABLE, 1);  // Giving up root hides the process's own /proc files, which the sanitizers read.
        EXPECT_THAT([] { TestEngine game; },
                    testing::ThrowsMessage<DataFolderUnreadable>(
                        AllOf(HasSubstr(test::DataFolder().string()), HasSubstr("start the game again"))));
    });
    GetParam().mend();

    {
        TestEngine game;
        EXPECT_EQ(GetInt("coins"), 5);
        EXPECT_THAT(game.TakeWarnings(), IsEmpty());
    }
    EXPECT_EQ(files::ReadBytes(MainFile()), store);
    EXPECT_EQ(files::ListFiles(test::DataFolder()), files);
}

INSTANTIATE_TEST_SUITE_P(Because, UnreadablePreferences,
                         testing::Values(Unreadable{"TheFolderIsNotTheirs",
                                                    [] { SetPermissions(test::DataFolder(), none); },
                                                    [] { SetPermissions(test::DataFolder(), owner_all); }},
                                         Unreadable{"TheStoreIsNotTheirs",
                                                    [] {
                                                        SetPermissions(test::DataFolder(), all);
                                                        SetPermissions(MainFile(), none);
                                                    },
                                                    [] { SetPermissions(MainFile(), owner_read | owner_write); }},
                                         Unreadable{"TheStoreIsAFolder",
                                                    [] {
                                                        std::filesystem::rename(MainFile(), MainFile() += ".aside");
                                                        std::filesystem::create_directory(MainFile());
                                                    },
                                                    [] {
                                                        std::filesystem::remove(MainFile());
                                                        std::filesystem::rename(MainFile() += ".aside", MainFile());
                                                    }}),
                         [](const testing::TestParamInfo<Unreadable>& info) { return info.param.what; });

TEST(Preferences, ADataFolderThatIsAFileStopsTheStart) {
    const files::Path folder = test::DataFolder() / "taken";
    files::Write(folder, "not a folder");
    EngineConfig config;
    config.dataFolder = folder;
    EXPECT_THAT([&] { TestEngine game(config); },
                testing::ThrowsMessage<DataFolderUnreadable>(HasSubstr(folder.string() + " cannot be read")));
    EXPECT_EQ(files::ReadBytes(folder), "not a folder");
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
