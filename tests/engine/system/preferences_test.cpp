#include "engine/system/preferences.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <span>
#include <thread>

#include <sqlite3.h>

#include "engine/system/files.h"
#include "engine/system/preference_store.h"
#include "storage/save_words.h"
#include "support/disk_faults.h"
#include "support/full_disk.h"
#include "support/test_engine.h"

namespace engine {
namespace {

using namespace preferences;
using test::InNewProcess;
using test::TestEngine;
using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

files::Path MainFile() {
    return test::DataFolder() / PreferenceStore::FILE_NAME;
}

files::Path Journal() {
    return MainFile() += "-journal";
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
    EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(HasSubstr("digits holds the text \"12\""),
                                                        HasSubstr("changed holds the integer -2147483648")));
}

/// Written as a hand, another program or an older build may have left them.
const PreferenceMap MISTYPED = {
    {"stage", "3"},
    {"level", 3.0f},
    {"survivors", "12"},
    {"coins", (std::int64_t(1) << 32) + 7},
    {"bank", -(std::int64_t(1) << 40)},  // Never read.
    {"gems", 4},
};

TEST(Preferences, AValueReadAsAnotherKindIsLoggedAndBothFilesAreKeptAsideBeforeASaveWritesOverIt) {
    for (const char* name : {PreferenceStore::FILE_NAME, PreferenceStore::LAST_GOOD_FILE_NAME}) {
        PreferenceFile(test::DataFolder() / name).Write(MISTYPED, false);
    }
    InNewProcess([] {
        TestEngine game;
        for (int read = 0; read < 2; ++read) {
            EXPECT_EQ(GetInt("stage", -1), -1);
            EXPECT_EQ(GetInt("level", -1), -1);
            EXPECT_EQ(GetInt("survivors", -1), -1);
            EXPECT_EQ(GetInt("coins", -1), -1) << "not cut to 7";
            EXPECT_EQ(GetInt("gems"), 4);
        }
        EXPECT_THAT(
            game.TakeErrors(),
            testing::ElementsAre(AllOf(HasSubstr("stage holds the text \"3\""), HasSubstr("an integer")),
                                 HasSubstr("level holds the float 3"), HasSubstr("survivors holds the text \"12\""),
                                 HasSubstr("coins holds 4294967303, a number past 32 bits")));
        ASSERT_TRUE(DamagedAtStart());
        EXPECT_TRUE(DamagedAtStart()->isPartial);
        EXPECT_THAT(DamagedAtStart()->keptAside, IsEmpty()) << "not before a save";

        SetInt("stage", 1);
        SetInt("coins", 0);
        Flush();
        EXPECT_THAT(save_words::NewGame(*DamagedAtStart()),
                    AllOf(testing::StartsWith("Part of your saved game could not be read"),
                          HasSubstr("preferences.db.damaged-1 and preferences.last-good.db.damaged-1 in " +
                                    test::DataFolder().string())));
        for (const char* name : {PreferenceStore::FILE_NAME, PreferenceStore::LAST_GOOD_FILE_NAME}) {
            const files::Path kept = test::DataFolder() / (std::string(name) + ".damaged-1");
            EXPECT_EQ(PreferenceFile(kept).Read(), MISTYPED) << kept;
        }
        SetInt("gems", 5);
        Flush();
        EXPECT_EQ(files::ListFiles(test::DataFolder()).size(), 4u) << "the files are kept aside once";
    });

    TestEngine game;
    EXPECT_EQ(GetInt("stage"), 1);
    EXPECT_EQ(GetInt("coins"), 0);
    EXPECT_FALSE(DamagedAtStart());
    EXPECT_EQ(PreferenceFile(MainFile()).Read().value().at("bank"), MISTYPED.at("bank")) << "kept as it was written";
}

TEST(Preferences, AValueOfThisRunReadAsAnotherKindIsLoggedButKeepsNoFileAside) {
    TestEngine game;
    SetInt("coins", 5);
    Flush();
    SetString("coins", "5");
    EXPECT_EQ(GetInt("coins"), 0);
    EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(HasSubstr("coins holds the text \"5\"")));
    Flush();
    EXPECT_EQ(files::ListFiles(test::DataFolder()).size(), 2u);
    EXPECT_FALSE(DamagedAtStart());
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
        EXPECT_FALSE(DamagedAtStart()) << "a first start";
    });
    files::Write(MainFile(), "");
    InNewProcess([] {
        TestEngine game;
        EXPECT_EQ(GetInt("coins"), 5);
        EXPECT_FALSE(DamagedAtStart()) << "the game went on";
    });

    for (const auto& file : files::ListFiles(test::DataFolder())) files::Write(file, std::string(512, 'x'));
    TestEngine game;
    EXPECT_FALSE(HasKey("coins"));
    EXPECT_THAT(game.TakeWarnings(), Contains(HasSubstr("no good copy")));
    EXPECT_EQ(files::ListFiles(test::DataFolder()).size(), 4u) << "both damaged files are kept beside the new ones";
    ASSERT_TRUE(DamagedAtStart());
    EXPECT_THAT(save_words::NewGame(*DamagedAtStart()),
                AllOf(HasSubstr("could not be read"), HasSubstr("new game"),
                      HasSubstr("preferences.db.damaged-1 and preferences.last-good.db.damaged-1 in " +
                                test::DataFolder().string())));
}

using enum std::filesystem::perms;

void SetPermissions(const files::Path& path, std::filesystem::perms permissions) {
    std::filesystem::permissions(path, permissions);
}

constexpr uid_t NOBODY = 65534;

/// The data folder and all in it become the user's own, as a player's is.
void HandTheFolderTo(uid_t user) {
    if (geteuid() != 0) return;
    SetPermissions(test::DataFolder().parent_path(), all);  // Reached as a player reaches their own home.
    const auto handOver = [user](const files::Path& path) {
        if (lchown(path.c_str(), user, user) != 0) throw std::system_error(errno, std::generic_category(), path);
    };
    handOver(test::DataFolder());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::DataFolder())) handOver(entry.path());
}

/// The unprivileged user's own.
void HandTheFolderToNobody() {
    HandTheFolderTo(NOBODY);
}

/// Gives up root, so that permission bits stop the process as they stop a player. Throws when it cannot, rather than
/// go on as root.
void BecomeNobody() {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) {
        throw std::system_error(errno, std::generic_category(), "Cannot give up root");
    }
    prctl(PR_SET_DUMPABLE, 1);  // Giving up root hides the process's own /proc files, which the sanitizers read.
}

/// Every entry of the data folder with what it holds, as far as this process may read it.
std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> entries;
    std::error_code unlisted;
    for (const auto& entry : std::filesystem::directory_iterator(test::DataFolder(), unlisted)) {
        std::string& held = entries[entry.path().filename()];
        if (entry.is_symlink()) {
            held = "a link to " + std::filesystem::read_symlink(entry.path()).string();
        } else if (!entry.is_regular_file()) {
            held = "a folder";
        } else if (std::ifstream file(entry.path(), std::ios::binary); file) {
            held.assign(std::istreambuf_iterator<char>(file), {});
        } else {
            held = "unreadable";
        }
    }
    if (unlisted) entries[""] = unlisted.message();
    return entries;
}

/// Ends the process as a kill would, so that the quit saves nothing, yet with the test's verdict.
[[noreturn]] void EndWithoutQuitting() {
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
}

/// What makes a save fail in play, as an unprivileged player meets it.
struct FailedSave {
    const char* what;
    std::function<void()> spoil;
    std::function<void()> mend;
    SaveCause cause;
    const char* says;                 ///< In the notice's words for the player.
    const char* smallDisk = nullptr;  ///< The data folder is a small disk of these options.
};

constexpr const char* SMALL_DISK = "size=256k";
constexpr std::uintmax_t SMALL_DISK_BYTES = 256 << 10;
/// More than the small disk without free file entries has.
constexpr int MOST_FILE_ENTRIES = 64;

class FailedSaves : public testing::TestWithParam<FailedSave> {};

TEST_P(FailedSaves, AreToldOnceInWordsAndTriedAgainWhileTheStoreStaysWhole) {
    const FailedSave& failed = GetParam();
    if (const std::string denied = failed.smallDisk ? test::PrivateMountDenial() : ""; !denied.empty()) {
        GTEST_SKIP() << denied;
    }
    InNewProcess([&] {
        if (failed.smallDisk) test::MountPrivately("tmpfs", test::DataFolder(), "tmpfs", 0, failed.smallDisk);
        HandTheFolderToNobody();
        InNewProcess([&] {
            BecomeNobody();
            TestEngine game;
            SetInt("coins", 5);
            Flush();
            failed.spoil();
            const auto before = Snapshot();

            SetInt("coins", 6);
            EXPECT_FALSE(PreferenceStore::Current().Flush());
            EXPECT_FALSE(PreferenceStore::Current().Flush());
            EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(HasSubstr("Cannot save"))) << "said once";
            ASSERT_TRUE(Saves().failure);
            EXPECT_EQ(Saves().failure->cause, failed.cause) << Saves().failure->Describe();
            EXPECT_FALSE(Saves().isProgressSaved);
            EXPECT_THAT(save_words::Notice(Saves()), AllOf(testing::StartsWith("Progress is not being saved: "),
                                                           HasSubstr(failed.says), HasSubstr("keeps trying")));
            EXPECT_EQ(Snapshot(), before) << "the store on disk is the last whole one";

            failed.mend();
            game.TakeMessages();
            game.Run(PreferenceStore::RETRY_SECONDS + 1);
            EXPECT_FALSE(Saves().failure) << "tried again in play, with no save of the game's own";
            EXPECT_THAT(game.TakeMessages(), Contains(HasSubstr("Saves go through again")));
            EndWithoutQuitting();
        });
        HandTheFolderTo(geteuid());  // Root plays in no other user's folder.
        TestEngine game;
        EXPECT_EQ(GetInt("coins"), 6);
    });
}

std::optional<test::FullDisk> fullDisk;

/// Where the store lies through a link.
files::Path Away() {
    return test::DataFolder() / "away";
}

void RemoveFillers() {
    for (const auto& file : files::ListFiles(test::DataFolder())) {
        if (file.filename().string().starts_with("filler")) files::Delete(file);
    }
}

/// Fills the disk with empty files until it has no free file entry left, though room for data is left. Throws when
/// the disk has more entries than the small one, so that no other disk is filled.
void TakeEveryFileEntry() {
    for (int number = 0; number < MOST_FILE_ENTRIES; ++number) {
        const int filler =
            open((test::DataFolder() / fmt::format("filler-{}", number)).c_str(), O_WRONLY | O_CREAT, 0600);
        if (filler < 0) return;
        close(filler);
    }
    RemoveFillers();
    throw std::runtime_error("The disk of " + test::DataFolder().string() + " has more file entries than expected");
}

INSTANTIATE_TEST_SUITE_P(
    Because, FailedSaves,
    testing::Values(FailedSave{"TheDiskFills", [] { test::FillDisk(test::DataFolder(), SMALL_DISK_BYTES); },
                               RemoveFillers, SaveCause::FULL, " is full. Free some room on that disk", SMALL_DISK},
                    FailedSave{"NoFileEntryIsLeft", TakeEveryFileEntry, RemoveFillers, SaveCause::FULL,
                               " is full. Free some room on that disk", "size=1m,nr_inodes=16"},
                    FailedSave{"TheFileSizeLimitIsReached", [] { fullDisk.emplace(); }, [] { fullDisk.reset(); },
                               SaveCause::FULL, " have reached the file-size limit. Start the game without that limit"},
                    FailedSave{"TheFolderBecomesReadOnly",
                               [] { SetPermissions(test::DataFolder(), owner_read | owner_exec); },
                               [] { SetPermissions(test::DataFolder(), owner_all); }, SaveCause::DENIED,
                               " cannot be written (Permission denied)"},
                    FailedSave{"TheStoreBecomesUnreadable", [] { SetPermissions(MainFile(), owner_write); },
                               [] { SetPermissions(MainFile(), owner_read | owner_write); }, SaveCause::DENIED,
                               " cannot be read (Permission denied). Make sure that you may read and write there"},
                    FailedSave{"TheStoreLinksIntoAFolderThatHasGone",
                               [] {
                                   std::filesystem::create_directory(Away());
                                   std::filesystem::rename(MainFile(), Away() / PreferenceStore::FILE_NAME);
                                   std::filesystem::create_symlink(Away() / PreferenceStore::FILE_NAME, MainFile());
                                   std::filesystem::rename(Away(), test::DataFolder() / "unplugged");
                               },
                               [] { std::filesystem::rename(test::DataFolder() / "unplugged", Away()); },
                               SaveCause::GONE, "preferences.db is a link to "}),
    [](const testing::TestParamInfo<FailedSave>& info) { return info.param.what; });

TEST(Preferences, AFirstSaveThatPassesTheFileSizeLimitPartWayIsAFullDisk) {
    InNewProcess([] {
        TestEngine game;
        SetString("notes", std::string(3 * 4096, 'n'));
        {
            const test::FullDisk full(4096);  // The store's first page fits.
            EXPECT_FALSE(PreferenceStore::Current().Flush());
        }
        // The terminal's line names the limit, as the notice does: room on the disk would not help.
        EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(AllOf(HasSubstr("Cannot save"),
                                                                  HasSubstr("cannot be written: past the "
                                                                            "file-size limit at "),
                                                                  Not(HasSubstr(": full")))));
        ASSERT_TRUE(Saves().failure);
        EXPECT_EQ(Saves().failure->cause, SaveCause::FULL) << Saves().failure->Describe();
        EXPECT_EQ(Saves().failure->error, EFBIG) << Saves().failure->Describe();
    });
    TestEngine game;
    EXPECT_EQ(GetString("notes"), std::string(3 * 4096, 'n')) << "saved at quit";
}

TEST(Preferences, OnlyTheLastGoodCopyFailingKeepsTheProgressSavedAndIsTriedAgainWithNothingElseChanged) {
    // SQLite opens a file that it may not write for reading, and one that it may not read not at all.
    for (const auto& [mode, says] :
         {std::pair(owner_read, " cannot be written (Permission denied). Make sure that you may write there;"),
          {owner_write, " cannot be read (Permission denied). Make sure that you may read and write there;"},
          {none, " cannot be read (Permission denied). Make sure that you may read and write there;"}}) {
        SCOPED_TRACE(says);
        std::filesystem::remove_all(test::DataFolder());
        std::filesystem::create_directories(test::DataFolder());
        HandTheFolderToNobody();
        InNewProcess([mode, says] {
            BecomeNobody();
            TestEngine game;
            SetInt("coins", 5);
            Flush();
            const files::Path copy = test::DataFolder() / PreferenceStore::LAST_GOOD_FILE_NAME;
            SetPermissions(copy, mode);

            SetInt("coins", 6);
            EXPECT_FALSE(PreferenceStore::Current().Flush());
            EXPECT_THAT(game.TakeWarnings(), testing::ElementsAre(HasSubstr("Cannot save the last good copy")));
            ASSERT_TRUE(Saves().failure);
            EXPECT_EQ(Saves().failure->file, SavedFile::COPY);
            EXPECT_EQ(Saves().failure->cause, SaveCause::DENIED);
            EXPECT_TRUE(Saves().isProgressSaved);
            EXPECT_EQ(std::get<int>(PreferenceFile(MainFile()).Read().value().at("coins")), 6);
            EXPECT_THAT(save_words::Notice(Saves()),
                        AllOf(testing::StartsWith("Progress is saved, but not its spare copy: "),
                              HasSubstr("preferences.last-good.db in " + test::DataFolder().string() + says)));

            SetPermissions(copy, owner_read | owner_write);
            EXPECT_TRUE(PreferenceStore::Current().Flush());
            EXPECT_FALSE(Saves().failure);
            EXPECT_EQ(std::get<int>(PreferenceFile(copy).Read().value().at("coins")), 6);
        });
    }
}

/// A store as a player's may be after a hand edited it: its progress, and a value of another kind than its read.
const PreferenceMap EDITED = {{"coins", 22}, {"raft", 3}, {"biome", "x"}};

void WriteBothFiles(const PreferenceMap& values) {
    for (const char* name : {PreferenceStore::FILE_NAME, PreferenceStore::LAST_GOOD_FILE_NAME}) {
        PreferenceFile(test::DataFolder() / name).Write(values, false);
    }
}

/// The files of the data folder whose names have `part`.
std::vector<files::Path> FilesNamed(std::string_view part) {
    std::vector<files::Path> found;
    for (const auto& file : files::ListFiles(test::DataFolder())) {
        if (file.filename().string().find(part) != std::string::npos) found.push_back(file);
    }
    return found;
}

/// Ends the process as a kill would once `count` files have been kept aside.
void KillAfterKeepingAside(TestEngine& game, int count) {
    OnLog().Subscribe(&game, [count, kept = 0](LogLevel, std::string_view text) mutable {
        if (text.find("kept aside as") != std::string_view::npos && ++kept == count) EndWithoutQuitting();
    });
}

/// What cuts short the first save after a value of another kind was read, before it went through.
struct CutShort {
    const char* what;
    std::function<void(TestEngine&)> spoil;
    const char* smallDisk = nullptr;  ///< The data folder is a small disk of these options.
    const char* failsAt = nullptr;    ///< The file whose write fails, when one does before a kill.

    friend void PrintTo(const CutShort& cut, std::ostream* stream) { *stream << cut.what; }
};

class CutShortKeepingAside : public testing::TestWithParam<CutShort> {};

TEST_P(CutShortKeepingAside, LeavesTheProgressUnderItsOwnNameAndOnlyWholeCopiesAside) {
    const CutShort& cut = GetParam();
    if (const std::string denied = cut.smallDisk ? test::PrivateMountDenial() : ""; !denied.empty()) {
        GTEST_SKIP() << denied;
    }
    InNewProcess([&] {
        if (cut.smallDisk) test::MountPrivately("tmpfs", test::DataFolder(), "tmpfs", 0, cut.smallDisk);
        WriteBothFiles(EDITED);
        InNewProcess([&] {
            TestEngine game;
            EXPECT_EQ(GetInt("biome", 1), 1);
            game.TakeErrors();
            SetInt("coins", 23);
            SetString("notes", std::string(3 * 4096, 'n'));  // The store grows.
            cut.spoil(game);
            EXPECT_FALSE(PreferenceStore::Current().Flush());
            ASSERT_TRUE(Saves().failure);
            EXPECT_FALSE(Saves().isProgressSaved);
            if (cut.failsAt) {
                EXPECT_EQ(Saves().failure->where.filename(), cut.failsAt) << "the words name the file that failed";
            }
            game.TakeErrors();
            EndWithoutQuitting();
        });
        fullDisk.reset();
        RemoveFillers();
        EXPECT_THAT(FilesNamed(".copying"), IsEmpty()) << "a copy cut short is not left";
        for (const files::Path& kept : FilesNamed(".damaged-")) {
            EXPECT_EQ(PreferenceFile(kept).Read(), EDITED) << kept << " is whole";
        }
        for (const char* name : {PreferenceStore::FILE_NAME, PreferenceStore::LAST_GOOD_FILE_NAME}) {
            EXPECT_EQ(PreferenceFile(test::DataFolder() / name).Read(), EDITED) << name << " is as it was";
        }

        TestEngine game;
        EXPECT_EQ(GetInt("coins"), 22);
        EXPECT_EQ(GetInt("raft"), 3);
        EXPECT_EQ(GetInt("biome", 1), 1);
        EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(HasSubstr("biome holds the text \"x\"")));
        ASSERT_TRUE(DamagedAtStart());
        EXPECT_TRUE(DamagedAtStart()->isPartial) << "told again, since the store was not written";
    });
}

INSTANTIATE_TEST_SUITE_P(
    , CutShortKeepingAside,
    testing::Values(CutShort{"TheFileSizeLimitStopsTheCopy", [](TestEngine&) { fullDisk.emplace(); }, nullptr,
                             "preferences.db.copying"},
                    CutShort{"TheFileSizeLimitStopsTheNewStore",
                             [](TestEngine&) { fullDisk.emplace(files::ReadBytes(MainFile()).size()); }, nullptr,
                             "preferences.db"},
                    CutShort{"TheDiskFillsBeforeTheCopy",
                             [](TestEngine&) { test::FillDisk(test::DataFolder(), SMALL_DISK_BYTES); }, SMALL_DISK,
                             "preferences.db.copying"},
                    CutShort{"AKillAfterTheFirstCopy", [](TestEngine& game) { KillAfterKeepingAside(game, 1); }},
                    CutShort{"AKillAfterTheSecondCopy", [](TestEngine& game) { KillAfterKeepingAside(game, 2); }}),
    [](const testing::TestParamInfo<CutShort>& info) { return info.param.what; });

TEST(Preferences, AValueThatStaysOfAnotherKindIsKeptAsideAndToldOnceAndThenHoldsWhatTheGameUsed) {
    WriteBothFiles({{"coins", 1}, {"survivors", "12"}});
    for (int start = 1; start <= 4; ++start) {
        InNewProcess([&] {
            TestEngine game;
            EXPECT_EQ(GetInt("survivors"), 0);  // Read at each start, written only when it changes.
            EXPECT_EQ(DamagedAtStart().has_value(), start == 1) << start;
            if (start == 1) {
                EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(HasSubstr("survivors holds")));
            }
            SetInt("coins", GetInt("coins") + 1);
            Flush();
        });
        EXPECT_EQ(files::ListFiles(test::DataFolder()).size(), 4u) << "after start " << start;
    }
    EXPECT_EQ(PreferenceFile(MainFile()).Read(), (PreferenceMap{{"coins", 5}, {"survivors", 0}}));
    EXPECT_EQ(PreferenceFile(MainFile() += ".damaged-1").Read(), (PreferenceMap{{"coins", 1}, {"survivors", "12"}}));
}

/// From here on, the system answers this process's calls as `filter` says. Throws when it will not filter them.
void FilterCalls(std::span<sock_filter> filter) {
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot filter the system's calls");
    }
}

/// From here on, the system answers every `call` of this process with `error`. Throws when it will not filter the
/// calls.
void RefuseCall(int call, int error) {
    std::array filter{
        sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 3),
        sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1),
        sock_filter BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<unsigned>(error)),
        sock_filter BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    FilterCalls(filter);
}

/// What may hold the names that a file kept aside would take: each is left as it is.
void TakeTheFirstNamesAside(const files::Path& victim) {
    const files::Path aside = MainFile() += ".damaged-";
    std::filesystem::create_symlink(victim, aside.string() + "1");
    std::filesystem::create_symlink(test::DataFolder() / "nowhere", aside.string() + "2");
    std::filesystem::create_symlink(aside.string() + "3", aside.string() + "3");  // Cannot be looked at.
    std::filesystem::create_directory(aside.string() + "4");
}

/// How a disk can give a file a name that nothing holds.
enum class Renames { WITHOUT_REPLACING, BY_A_LINK, ONLY_PLAINLY };

/// From here on, this process's disk renames as `renames` says: one that cannot rename without replacing
/// (RENAME_NOREPLACE) answers EINVAL, and one with no hard links either, as some FUSE disks are, answers EPERM to a
/// link.
void RenameAs(Renames renames) {
    if (renames == Renames::WITHOUT_REPLACING) return;
    RefuseCall(SYS_renameat2, EINVAL);
    if (renames == Renames::BY_A_LINK) return;
    RefuseCall(SYS_link, EPERM);
    RefuseCall(SYS_linkat, EPERM);
}

TEST(Preferences, AFileKeptAsideTakesTheFirstNameThatNothingHoldsAndReplacesNothing) {
    const files::Path victim = test::DataFolder().parent_path() / "victim";
    for (const bool isDamaged : {true, false}) {
        for (const auto& [renames, how] : {std::pair(Renames::WITHOUT_REPLACING, "renaming without replacing"),
                                           {Renames::BY_A_LINK, "taking the name by a link"},
                                           {Renames::ONLY_PLAINLY, "renaming plainly onto a free name"}}) {
            SCOPED_TRACE(isDamaged ? "a damaged store" : "a value of another kind");
            SCOPED_TRACE(how);
            std::filesystem::remove_all(test::DataFolder());
            std::filesystem::create_directories(test::DataFolder());
            files::Write(victim, "the player's own");
            WriteBothFiles(EDITED);
            if (isDamaged) files::Write(MainFile(), std::string(4096, 'x'));
            const std::string held = files::ReadBytes(MainFile());
            TakeTheFirstNamesAside(victim);
            InNewProcess([renames] {
                RenameAs(renames);
                TestEngine game;
                GetInt("biome");
                SetInt("coins", 23);
                EXPECT_TRUE(PreferenceStore::Current().Flush());
                EXPECT_TRUE(Saves().isProgressSaved);
                game.TakeErrors();
                game.TakeWarnings();
                EndWithoutQuitting();
            });
            EXPECT_EQ(files::ReadBytes(MainFile() += ".damaged-5"), held);
            EXPECT_EQ(files::ReadBytes(victim), "the player's own");
            const files::Path aside = MainFile() += ".damaged-";
            EXPECT_EQ(std::filesystem::read_symlink(aside.string() + "2"), test::DataFolder() / "nowhere");
            EXPECT_EQ(std::filesystem::read_symlink(aside.string() + "3"), aside.string() + "3");
            EXPECT_TRUE(std::filesystem::is_directory(aside.string() + "4"));
            EXPECT_EQ(std::get<int>(PreferenceFile(MainFile()).Read().value().at("coins")), 23);
            EXPECT_THAT(FilesNamed(".copying"), IsEmpty());
        }
    }
    std::filesystem::remove(victim);
}

/// Another copy of the game, as on another machine on a network disk whose folder lock holds on one machine alone: a
/// process of its own that takes the first `.damaged-N` name from `first` on that nothing holds, as the game takes one,
/// by making the file, which never replaces what holds the name, and keeps `held` there. Gives that name once it is
/// taken.
files::Path TakenByAnotherCopy(const files::Path& first, std::string_view held) {
    // Worked out before the fork: a process forked from one with threads may allocate nothing.
    const std::string stem = first.string().substr(0, first.string().find_last_not_of("0123456789") + 1);
    std::vector<std::string> names;
    for (int number = std::stoi(first.string().substr(stem.size())); names.size() < 8; ++number) {
        names.push_back(stem + std::to_string(number));
    }
    constexpr int TOOK_NONE = 255;  // Its exit status, which is otherwise the index of the name that it took.
    const pid_t other = fork();
    if (other < 0) throw std::system_error(errno, std::generic_category(), "Cannot fork");
    if (other == 0) {
        for (std::size_t index = 0; index < names.size(); ++index) {
            const int made = open(names[index].c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
            if (made < 0 && errno == EEXIST) continue;
            const bool isKept = made >= 0 && write(made, held.data(), held.size()) == std::ssize(held);
            _exit(isKept && close(made) == 0 ? static_cast<int>(index) : TOOK_NONE);
        }
        _exit(TOOK_NONE);
    }
    int status = 0;
    if (waitpid(other, &status, 0) != other || !WIFEXITED(status) || WEXITSTATUS(status) >= std::ssize(names)) {
        throw std::runtime_error("The other copy took no name");
    }
    return names[WEXITSTATUS(status)];
}

TEST(Preferences, OnADiskThatOnlyRenamesPlainlyAFileKeptAsideTakesItsNameFirstAndReplacesNothing) {
    const files::Path damagedAside = MainFile() += ".damaged-";
    const auto startWithAValueOfAnotherKind = [] {
        std::filesystem::remove_all(test::DataFolder());
        std::filesystem::create_directories(test::DataFolder());
        WriteBothFiles(EDITED);
    };
    const auto keepTheStoreAside = [](TestEngine& game) {
        GetInt("biome");
        game.TakeErrors();
        SetInt("coins", 23);
        return PreferenceStore::Current().Flush();
    };

    // Another copy takes a name just before the game renames onto it, as it can where the folder's lock does not hold:
    // its file stays, whether the game moves a damaged store aside or keeps a copy of one there.
    for (const bool isDamaged : {true, false}) {
        SCOPED_TRACE(isDamaged ? "a damaged store" : "a value of another kind");
        startWithAValueOfAnotherKind();
        if (isDamaged) files::Write(MainFile(), std::string(4096, 'x'));
        const std::string held = files::ReadBytes(MainFile());
        InNewProcess([&] {
            RenameAs(Renames::ONLY_PLAINLY);
            std::optional<files::Path> taken;
            const test::DiskFaults anotherCopy({}, {}, [&](std::string_view, std::string_view to) {
                if (!taken && to.starts_with(damagedAside.string())) {
                    taken = TakenByAnotherCopy(files::Path(to), "its own");
                }
                return 0;
            });
            TestEngine game;
            if (!isDamaged) {
                EXPECT_TRUE(keepTheStoreAside(game));
            }
            game.TakeWarnings();
            EXPECT_TRUE(taken) << "the other copy came";
            EndWithoutQuitting();
        });
        std::vector<std::string> kept;
        for (const files::Path& aside : FilesNamed("preferences.db.damaged-")) kept.push_back(files::ReadBytes(aside));
        EXPECT_EQ(kept.size(), 2u);
        EXPECT_EQ(std::ranges::count(kept, "its own"), 1) << "the other copy's file stays";
        EXPECT_EQ(std::ranges::count(kept, held), 1) << "and the store's is beside it";
    }

    // The rename fails after the name was taken: only what the game made to take it goes.
    startWithAValueOfAnotherKind();
    InNewProcess([&] {
        RenameAs(Renames::ONLY_PLAINLY);
        TestEngine game;
        {
            const test::DiskFaults failing({}, {}, [&](std::string_view, std::string_view to) {
                return to.starts_with(damagedAside.string()) ? EIO : 0;
            });
            EXPECT_FALSE(keepTheStoreAside(game));
        }
        EXPECT_THAT(FilesNamed(".damaged-"), IsEmpty());
        EXPECT_THAT(FilesNamed(".copying"), IsEmpty());
        // And, made anew by something else meanwhile, the name is left to it.
        {
            const test::DiskFaults replacedThenFailing({}, {}, [&](std::string_view, std::string_view to) {
                if (!to.starts_with(damagedAside.string())) return 0;
                std::filesystem::remove(files::Path(to));
                files::Write(files::Path(to), "another program's");
                return EIO;
            });
            EXPECT_FALSE(PreferenceStore::Current().Flush());
        }
        EXPECT_EQ(files::ReadBytes(damagedAside.string() + "1"), "another program's");
        EXPECT_TRUE(PreferenceStore::Current().Flush());
        EXPECT_EQ(PreferenceFile(damagedAside.string() + "2").Read(), EDITED);
        game.TakeErrors();
        EndWithoutQuitting();
    });

    // A kill between the two leaves at worst an empty file under the name, which the next start and the next copy
    // aside pass over.
    startWithAValueOfAnotherKind();
    InNewProcess([&] {
        RenameAs(Renames::ONLY_PLAINLY);
        const test::DiskFaults killed({}, {}, [&](std::string_view, std::string_view to) {
            if (to.starts_with(damagedAside.string())) EndWithoutQuitting();
            return 0;
        });
        TestEngine game;
        keepTheStoreAside(game);
        ADD_FAILURE() << "not killed";
    });
    EXPECT_EQ(files::ReadBytes(damagedAside.string() + "1"), "");
    InNewProcess([&] {
        RenameAs(Renames::ONLY_PLAINLY);
        TestEngine game;
        EXPECT_TRUE(keepTheStoreAside(game));
        ASSERT_TRUE(DamagedAtStart());
        EXPECT_THAT(DamagedAtStart()->keptAside, Contains(files::Path(damagedAside.string() + "2")));
        game.TakeWarnings();
        EndWithoutQuitting();
    });
    EXPECT_EQ(files::ReadBytes(damagedAside.string() + "1"), "");
    EXPECT_EQ(PreferenceFile(damagedAside.string() + "2").Read(), EDITED);
    EXPECT_EQ(std::get<int>(PreferenceFile(MainFile()).Read().value().at("coins")), 23);
    EXPECT_THAT(FilesNamed(".copying"), IsEmpty());
}

TEST(Preferences, ADamagedFileGoneBeforeItIsMovedAsideIsNotSaidToBeMoved) {
    for (const char* name : {PreferenceStore::FILE_NAME, PreferenceStore::LAST_GOOD_FILE_NAME}) {
        files::Write(test::DataFolder() / name, std::string(4096, 'x'));
    }
    InNewProcess([] {
        std::optional<test::FullDisk> full(std::in_place);  // The first save moves the store aside, then fails.
        TestEngine game;
        full.reset();
        game.TakeErrors();
        EXPECT_THAT(game.TakeWarnings(), Contains(HasSubstr("preferences.db.damaged-1")));
        files::Delete(test::DataFolder() / PreferenceStore::LAST_GOOD_FILE_NAME);
        SetInt("coins", 23);
        EXPECT_TRUE(PreferenceStore::Current().Flush());
        EXPECT_THAT(game.TakeWarnings(), IsEmpty()) << "nothing was there to move";
        ASSERT_TRUE(DamagedAtStart());
        EXPECT_THAT(DamagedAtStart()->keptAside, testing::ElementsAre(MainFile() += ".damaged-1"));
    });
    EXPECT_EQ(FilesNamed(".damaged-").size(), 1u);
}

files::Path LastGoodFile() {
    return test::DataFolder() / PreferenceStore::LAST_GOOD_FILE_NAME;
}

TEST(Preferences, ASpareCopyThatCannotBeReadCostsNoProgressIsToldAsAReadAndIsKeptAsideOnceItCanBe) {
    WriteBothFiles(EDITED);
    SetPermissions(LastGoodFile(), owner_write);
    HandTheFolderToNobody();
    InNewProcess([] {
        BecomeNobody();
        TestEngine game;
        EXPECT_EQ(GetInt("biome", 1), 1);
        game.TakeErrors();
        SetInt("coins", 23);
        EXPECT_FALSE(PreferenceStore::Current().Flush());
        EXPECT_THAT(game.TakeErrors(), IsEmpty());
        EXPECT_THAT(game.TakeWarnings(), Contains(HasSubstr("Cannot save the last good copy")));
        ASSERT_TRUE(Saves().failure);
        EXPECT_TRUE(Saves().isProgressSaved);
        EXPECT_EQ(Saves().failure->file, SavedFile::COPY);
        EXPECT_TRUE(Saves().failure->isRead);
        EXPECT_THAT(save_words::Notice(Saves()),
                    AllOf(testing::StartsWith("Progress is saved, but not its spare copy: "),
                          HasSubstr("preferences.last-good.db in " + test::DataFolder().string() +
                                    " cannot be read (Permission denied). Make sure that you may read and write")));
        EXPECT_EQ(std::get<int>(PreferenceFile(MainFile()).Read().value().at("coins")), 23);
        EXPECT_EQ(PreferenceFile(MainFile() += ".damaged-1").Read(), EDITED);

        SetPermissions(LastGoodFile(), owner_read | owner_write);
        EXPECT_TRUE(PreferenceStore::Current().Flush());
        EXPECT_FALSE(Saves().failure);
        EXPECT_EQ(PreferenceFile(LastGoodFile() += ".damaged-1").Read(), EDITED) << "not written over meanwhile";
        EXPECT_EQ(std::get<int>(PreferenceFile(LastGoodFile()).Read().value().at("coins")), 23);
        ASSERT_TRUE(DamagedAtStart());
        EXPECT_THAT(DamagedAtStart()->keptAside,
                    testing::ElementsAre(MainFile() += ".damaged-1", LastGoodFile() += ".damaged-1"));
        EndWithoutQuitting();
    });
}

/// What a copy aside that was cut short may have left under the name that it is written under until it is whole.
struct Leftover {
    const char* what;
    std::function<void(const files::Path& partial, const files::Path& victim)> leave;
    bool isFile = false;
};

TEST(Preferences, ALeftoverOfACopyCutShortNeverStopsASaveAndOneThatIsAFileGoesAtTheNextStart) {
    const files::Path victim = test::DataFolder().parent_path() / "victim";
    const files::Path partial = MainFile() += ".copying";
    const std::vector<Leftover> leftovers = {
        {"a file, as a kill leaves it",
         [](const files::Path& at, const files::Path&) { files::Write(at, std::string(40'000, 'c')); }, true},
        {"a folder",
         [](const files::Path& at, const files::Path&) {
             std::filesystem::create_directory(at);
             files::Write(at / "inside", "the player's own");
         }},
        {"a link to another file",
         [](const files::Path& at, const files::Path& to) { std::filesystem::create_symlink(to, at); }},
        {"a link to nowhere",
         [](const files::Path& at, const files::Path&) {
             std::filesystem::create_symlink(test::DataFolder() / "nowhere", at);
         }},
    };
    for (const Leftover& leftover : leftovers) {
        SCOPED_TRACE(leftover.what);
        std::filesystem::remove_all(test::DataFolder());
        std::filesystem::create_directories(test::DataFolder());
        files::Write(victim, "the player's own");
        WriteBothFiles(EDITED);
        leftover.leave(partial, victim);
        files::Write(LastGoodFile() += ".copying-3", "left after a folder and a link");
        InNewProcess([&] {
            TestEngine game;
            EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(partial)), !leftover.isFile);
            EXPECT_FALSE(std::filesystem::exists(LastGoodFile() += ".copying-3")) << "removed at the start";
            EXPECT_EQ(GetInt("biome", 1), 1);
            SetInt("coins", 23);
            EXPECT_TRUE(PreferenceStore::Current().Flush());
            EXPECT_FALSE(Saves().failure) << Saves().failure->Describe();
            game.TakeErrors();
            EndWithoutQuitting();
        });
        for (const files::Path& file : {MainFile(), LastGoodFile()}) {
            EXPECT_EQ(PreferenceFile(file.string() + ".damaged-1").Read(), EDITED) << file;
            EXPECT_EQ(std::get<int>(PreferenceFile(file).Read().value().at("coins")), 23) << file;
        }
        EXPECT_EQ(files::ReadBytes(victim), "the player's own");
        if (leftover.isFile) continue;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(partial))) << "left as it stands";
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(partial.string() + "-2")));
        if (std::filesystem::is_directory(partial)) {
            EXPECT_EQ(files::ReadBytes(partial / "inside"), "the player's own");
        }
    }
    std::filesystem::remove(victim);
}

TEST(Preferences, TheStartRemovesLeftoversOnlyUnderTheNamesThatCopiesAsideTake) {
    // Each with whether a copy aside is written under it.
    const std::vector<std::pair<const char*, bool>> names = {
        {"preferences.db.copying", true},      {"preferences.db.copying-2", true},
        {"preferences.db.copying-0", false},   {"preferences.db.copying-1", false},
        {"preferences.db.copying-007", false}, {"preferences.last-good.db.copying-12", true},
        {"preferences.db.copying-", false},    {"preferences.db.copying-2-journal", false},
    };
    for (const auto& [name, isCopyAside] : names) files::Write(test::DataFolder() / name, "left");
    InNewProcess([] { TestEngine game; });
    for (const auto& [name, isCopyAside] : names) {
        EXPECT_NE(std::filesystem::exists(test::DataFolder() / name), isCopyAside) << name;
    }
}

TEST(Preferences, RunAsRootItRemovesNoLeftoverOfAnotherUsersInASharedFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    // The data folder is a link to a shared temporary folder, whose sticky bit keeps every user from another's files
    // but root.
    const files::Path shared = test::DataFolder() / "shared";
    const files::Path link = test::DataFolder() / "linked";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    std::filesystem::create_directory_symlink(shared, link);
    for (const char* name : {PreferenceStore::FILE_NAME, PreferenceStore::LAST_GOOD_FILE_NAME}) {
        PreferenceFile(shared / name).Write(EDITED, false);
    }
    const std::vector<files::Path> theirs = {shared / "preferences.db.copying", shared / "preferences.db.copying-2"};
    for (const files::Path& file : theirs) {
        files::Write(file, "another user's");
        ASSERT_EQ(lchown(file.c_str(), NOBODY, NOBODY), 0);
    }
    const files::Path own = shared / "preferences.db.copying-3";
    files::Write(own, "left by a kill");
    InNewProcess([&] {
        EngineConfig config;
        config.dataFolder = link;
        TestEngine game(config);
        EXPECT_FALSE(std::filesystem::exists(own)) << "the game's own leftover goes";
        // A copy aside passes over their names as names that something holds.
        EXPECT_EQ(GetInt("biome", 1), 1);
        game.TakeErrors();
        SetInt("coins", 23);
        EXPECT_TRUE(PreferenceStore::Current().Flush());
        EndWithoutQuitting();
    });
    for (const files::Path& file : theirs) EXPECT_EQ(files::ReadBytes(file), "another user's") << file;
    EXPECT_EQ(PreferenceFile(shared / "preferences.db.damaged-1").Read(), EDITED);
    EXPECT_FALSE(std::filesystem::exists(own)) << "the copy aside left nothing under its own name";
}

TEST(Preferences, ADamagedStoreMovedAsideTakesItsJournalAlongOrStaysBesideIt) {
    const std::string damaged(4096, 'x');
    const std::string journal(512, 'j');
    const auto leaveADamagedStoreWithItsJournal = [&] {
        std::filesystem::remove_all(test::DataFolder());
        std::filesystem::create_directories(test::DataFolder());
        files::Write(MainFile(), damaged);
        files::Write(Journal(), journal);
    };
    const auto expectMovedTo = [&](const files::Path& aside) {
        EXPECT_EQ(files::ReadBytes(aside), damaged);
        EXPECT_EQ(files::ReadBytes(aside.string() + "-journal"), journal);
        EXPECT_FALSE(std::filesystem::exists(MainFile()));
        EXPECT_FALSE(std::filesystem::exists(Journal()));
    };
    const PreferenceFile store(MainFile());

    leaveADamagedStoreWithItsJournal();
    {
        const test::DiskFaults failing([](std::string_view, std::string_view to) {
            return to.ends_with(PreferenceFile::JOURNAL_SUFFIX) ? EIO : 0;
        });
        EXPECT_THROW(store.MoveAside(), PreferenceFile::Error);
    }
    EXPECT_EQ(files::ReadBytes(MainFile()), damaged) << "given back its name, beside its journal";
    EXPECT_EQ(files::ReadBytes(Journal()), journal);
    EXPECT_EQ(store.MoveAside(), MainFile() += ".damaged-1") << "and moved with it at the next try";
    expectMovedTo(MainFile() += ".damaged-1");

    leaveADamagedStoreWithItsJournal();
    const files::Path taken = MainFile() += ".damaged-1-journal";
    {
        const test::DiskFaults takenMeanwhile([&](std::string_view, std::string_view to) {
            if (to == taken.string()) files::Write(taken, "another program's");
            return 0;
        });
        EXPECT_EQ(store.MoveAside(), MainFile() += ".damaged-2");
    }
    expectMovedTo(MainFile() += ".damaged-2");
    EXPECT_EQ(files::ReadBytes(taken), "another program's");
    EXPECT_FALSE(std::filesystem::exists(MainFile() += ".damaged-1"));

    leaveADamagedStoreWithItsJournal();
    InNewProcess([&] {
        RenameAs(Renames::ONLY_PLAINLY);
        EXPECT_EQ(store.MoveAside(), MainFile() += ".damaged-1");
    });
    expectMovedTo(MainFile() += ".damaged-1");
}

TEST(Preferences, ACopyAsideStandsWhereItsFolderCannotBeSyncedAndTheLogSaysSo) {
    WriteBothFiles(EDITED);
    InNewProcess([] {
        const test::DiskFaults unsynced({}, test::FolderSyncFails(EINVAL));
        TestEngine game;
        GetInt("biome");
        SetInt("coins", 23);
        EXPECT_TRUE(PreferenceStore::Current().Flush());
        EXPECT_THAT(game.TakeWarnings(),
                    Contains(AllOf(HasSubstr("preferences.db.damaged-1 may not outlast a power cut"),
                                   HasSubstr("cannot be synced (Invalid argument)"))));
        game.TakeErrors();
    });
    EXPECT_EQ(PreferenceFile(MainFile() += ".damaged-1").Read(), EDITED);
}

/// What a start can meet that is not damage, as a player whom permission bits stop: the process gives up root.
struct Unreadable {
    const char* what;
    std::function<void()> spoil;  ///< As root, when the test runs as root, in a process of its own.
    std::function<void()> mend;
    const char* says;
    const char* needsRoot = nullptr;  ///< What only root can do to spoil.
    bool mounts = false;              ///< Spoils by mounting, which root too may be kept from.

    friend void PrintTo(const Unreadable& unreadable, std::ostream* stream) { *stream << unreadable.what; }
};

class UnreadablePreferences : public testing::TestWithParam<Unreadable> {};

/// The start stops with a fault, in words that say these.
template <class... Says>
void ExpectTheStartToStop(const EngineConfig& config, const Says&... says) {
    try {
        TestEngine game(config);
        ADD_FAILURE() << "the game started";
    } catch (const DataFolderFault& stopped) {
        EXPECT_THAT(save_words::StartStopped(stopped.fault), AllOf(HasSubstr(says)...)) << stopped.what();
    }
}

TEST_P(UnreadablePreferences, StopTheStartNamingTheFolderAndChangeNothing) {
    const Unreadable& unreadable = GetParam();
    if (unreadable.needsRoot && geteuid() != 0) GTEST_SKIP() << "only root can " << unreadable.needsRoot;
    if (const std::string denied = unreadable.mounts ? test::PrivateMountDenial() : ""; !denied.empty()) {
        GTEST_SKIP() << denied;
    }
    InNewProcess([] {
        TestEngine game;
        SetInt("coins", 5);
    });
    HandTheFolderToNobody();

    InNewProcess([&] {
        unreadable.spoil();
        const auto before = Snapshot();
        InNewProcess([&] {
            BecomeNobody();
            ExpectTheStartToStop({}, "The saved game in " + test::DataFolder().string() + " cannot be ",
                                 unreadable.says, "start the game again");
        });
        EXPECT_EQ(Snapshot(), before);
    });
    unreadable.mend();

    HandTheFolderTo(geteuid());  // Root plays in no other user's folder.
    TestEngine game;
    EXPECT_EQ(GetInt("coins"), 5);
    EXPECT_THAT(game.TakeWarnings(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Because, UnreadablePreferences,
    testing::Values(
        Unreadable{"TheFolderIsNotTheirs", [] { SetPermissions(test::DataFolder(), none); },
                   [] { SetPermissions(test::DataFolder(), owner_all); }, "read: the folder itself: Permission denied"},
        Unreadable{"TheFolderIsAnotherUsers",
                   [] {
                       ASSERT_EQ(chown(test::DataFolder().c_str(), 0, 0), 0);
                       SetPermissions(test::DataFolder(),
                                      owner_all | group_read | group_exec | others_read | others_exec);
                   },
                   [] {}, "written: the folder itself: Permission denied", "give the folder to another user"},
        Unreadable{"TheFolderIsReadOnly", [] { SetPermissions(test::DataFolder(), owner_read | owner_exec); },
                   [] { SetPermissions(test::DataFolder(), owner_all); },
                   "written: the folder itself: Permission denied"},
        Unreadable{"TheFolderIsOnAReadOnlyMount",
                   [] {
                       test::MountPrivately(test::DataFolder().c_str(), test::DataFolder(), nullptr, MS_BIND);
                       ASSERT_EQ(mount(nullptr, test::DataFolder().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                                       nullptr),
                                 0);
                   },
                   [] {}, "written: the folder itself: Read-only file system", nullptr, true},
        Unreadable{"TheStoreIsNotTheirs", [] { SetPermissions(MainFile(), none); },
                   [] { SetPermissions(MainFile(), owner_read | owner_write); },
                   "written: preferences.db: Permission denied"},
        Unreadable{"TheStoreIsReadOnly", [] { SetPermissions(MainFile(), owner_read); },
                   [] { SetPermissions(MainFile(), owner_read | owner_write); },
                   "written: preferences.db: Permission denied"},
        Unreadable{
            "TheLastGoodCopyIsReadOnly",
            [] { SetPermissions(test::DataFolder() / PreferenceStore::LAST_GOOD_FILE_NAME, owner_read); },
            [] { SetPermissions(test::DataFolder() / PreferenceStore::LAST_GOOD_FILE_NAME, owner_read | owner_write); },
            "written: preferences.last-good.db: Permission denied"},
        Unreadable{"AJournalIsLeftThatCannotBeWritten",
                   [] {
                       files::Write(Journal(), std::string(512, 'j'));
                       SetPermissions(Journal(), owner_read);
                   },
                   [] { files::Delete(Journal()); }, "written: preferences.db-journal: Permission denied"},
        Unreadable{"TheStoreLinksIntoAFolderThatIsNotThere",
                   [] {
                       std::filesystem::rename(MainFile(), MainFile() += ".aside");
                       std::filesystem::create_symlink(test::DataFolder() / "unplugged/preferences.db", MainFile());
                   },
                   [] {
                       files::Delete(MainFile());
                       std::filesystem::rename(MainFile() += ".aside", MainFile());
                   },
                   "written: preferences.db is a link to"},
        Unreadable{"TheStoreIsAFolder",
                   [] {
                       std::filesystem::rename(MainFile(), MainFile() += ".aside");
                       std::filesystem::create_directory(MainFile());
                       SetPermissions(MainFile(), all);
                   },
                   [] {
                       std::filesystem::remove(MainFile());
                       std::filesystem::rename(MainFile() += ".aside", MainFile());
                   },
                   "read: preferences.db is not a file"},
        Unreadable{"TheJournalIsAFolder",
                   [] {
                       std::filesystem::create_directory(Journal());
                       SetPermissions(Journal(), all);
                   },
                   [] { std::filesystem::remove(Journal()); }, "read: preferences.db-journal is not a file"}),
    [](const testing::TestParamInfo<Unreadable>& info) { return info.param.what; });

TEST(Preferences, ADataFolderThatIsAFileOrALinkToNowhereStopsTheStartAndSaysWhich) {
    const files::Path file = test::DataFolder() / "taken";
    const files::Path link = test::DataFolder() / "linked";
    const files::Path nowhere = test::DataFolder() / "unplugged/Driftdeck";
    files::Write(file, "not a folder");
    std::filesystem::create_symlink(nowhere, link);
    for (const auto& [folder, says] :
         {std::pair{file, std::string("it is not a folder")},
          std::pair{link, "it is a link to " + nowhere.string() + ", which is not there"}}) {
        EngineConfig config;
        config.dataFolder = folder;
        ExpectTheStartToStop(config, folder.string() + " cannot be read: " + says);
    }
    EXPECT_EQ(files::ReadBytes(file), "not a folder");
    EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
}

TEST(Preferences, AFolderNameThatIsNotUtf8IsShownWithItsBytesEscapedAtTheStartAndInPlay) {
    for (const auto& [name, shown] : {std::pair{"h\xff\xfe", "h\\xFF\\xFE"}, std::pair{"caf\xc3\xa9", "caf\xc3\xa9"},
                                      std::pair{"cut\xc3", "cut\\xC3"}, std::pair{"\xef\xbf\xbd", "\xef\xbf\xbd"}}) {
        const files::Path file = test::DataFolder() / name;
        files::Write(file, "not a folder");
        EngineConfig config;
        config.dataFolder = file;
        ExpectTheStartToStop(config, "The saved game in " + (test::DataFolder() / shown).string() +
                                         " cannot be read: it is not a folder.");
        files::Delete(file);
    }
    InNewProcess([] {
        const files::Path folder = test::DataFolder() / "h\xff\xfe";
        EngineConfig config;
        config.dataFolder = folder;
        TestEngine game(config);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        const int meanwhile = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_EQ(flock(meanwhile, LOCK_EX), 0);
        SetInt("coins", 5);
        Flush();
        game.TakeErrors();
        EXPECT_THAT(save_words::Notice(Saves()), HasSubstr("uses " + test::DataFolder().string() + "/h\\xFF\\xFE."));
        EXPECT_THAT(save_words::AtClose(Saves()), HasSubstr("uses " + test::DataFolder().string() + "/h\\xFF\\xFE."));
        EndWithoutQuitting();
    });
}

/// A data folder whose path is `length` characters long, as the store opens it.
files::Path FolderOfLength(std::size_t length) {
    files::Path folder = std::filesystem::weakly_canonical(test::DataFolder());
    while (folder.string().size() + 1 < length) {
        folder /= std::string(std::min<std::size_t>(100, length - folder.string().size() - 1), 'd');
    }
    return folder;
}

TEST(Preferences, APathLongerThanTheStoreOpensStopsTheStartSayingSoAndMakesNothing) {
    const std::size_t longest = PreferenceFile::LongestPath();
    const std::size_t journal = std::strlen(PreferenceFile::JOURNAL_SUFFIX);
    const std::size_t copyName = std::strlen(PreferenceStore::LAST_GOOD_FILE_NAME) + 1;
    // Past the store's own file; past only its copy's, which is longer, where every save would fail; past the system's.
    for (const std::size_t length : {longest, longest - journal - copyName + 1, std::size_t(PATH_MAX + 10)}) {
        const files::Path folder = FolderOfLength(length);
        EngineConfig config;
        config.dataFolder = folder;
        ExpectTheStartToStop(config, "cannot be kept in " + folder.string() + ": its path is too long", "shorter path");
        std::error_code unknown;
        EXPECT_FALSE(std::filesystem::exists(folder, unknown)) << length;
    }
    EngineConfig config;
    config.dataFolder = FolderOfLength(longest - journal - copyName);
    EXPECT_NO_THROW(TestEngine game(config); SetInt("coins", 5); EXPECT_TRUE(PreferenceStore::Current().Flush()););
}

TEST(Preferences, TheFolderIsThePlayersOwnAndOneLeftOpenIsTightened) {
    const files::Path made = test::DataFolder() / "made/Driftdeck";
    const auto modeOf = [](const files::Path& folder) {
        return std::filesystem::status(folder).permissions() & std::filesystem::perms::all;
    };
    InNewProcess([&] {
        EngineConfig config;
        config.dataFolder = made;
        TestEngine game(config);
    });
    EXPECT_EQ(modeOf(made), owner_all);
    EXPECT_EQ(modeOf(made.parent_path()), owner_all) << "every folder the game makes";

    SetPermissions(made, owner_all | group_read | group_exec | others_read | others_exec);
    InNewProcess([&] {
        EngineConfig config;
        config.dataFolder = made;
        TestEngine game(config);
        EXPECT_THAT(game.TakeMessages(), Contains(HasSubstr("it is now the player's own")));
    });
    EXPECT_EQ(modeOf(made), owner_all);

    if (geteuid() != 0) return;  // Only root can give a folder to another user.
    SetPermissions(made, owner_all | group_read | group_exec | others_read | others_exec);
    ASSERT_EQ(chown(made.c_str(), NOBODY, NOBODY), 0);
    InNewProcess([&] {
        EngineConfig config;
        config.dataFolder = made;
        ExpectTheStartToStop(config, "belongs to");
    });
    EXPECT_EQ(modeOf(made), owner_all | group_read | group_exec | others_read | others_exec)
        << "not the game's to change";
}

TEST(Preferences, RunAsRootItMakesAndWritesNothingInAnotherUsersHome) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    const files::Path share = test::DataFolder() / "home/.local/share";
    const files::Path folder = share / "Driftdeck";
    const files::Path theirs = test::DataFolder() / "theirs";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(theirs);
    for (files::Path step = share; step != test::DataFolder(); step = step.parent_path()) {
        ASSERT_EQ(chown(step.c_str(), NOBODY, NOBODY), 0);
    }
    ASSERT_EQ(chown(theirs.c_str(), NOBODY, NOBODY), 0);
    std::filesystem::create_directory_symlink(theirs, test::DataFolder() / "link");
    const passwd* nobody = getpwuid(NOBODY);
    const std::string owner = nobody ? nobody->pw_name : fmt::format("user {}", NOBODY);
    const auto refusal = [&](const files::Path& where) {
        return fmt::format(
            "the game runs as root, and {} belongs to {}. Start the game as {}, or set XDG_DATA_HOME to "
            "a folder of root's",
            where.string(), owner, owner);
    };

    // A folder of root's on the way, as `sudo pip install --user` leaves ~/.local, or a `sudo -E` start of an older
    // build left ~/.local/share: the home is still that user's, whether named as it is or reached through a link.
    for (const std::string roots : {".local", ".local/share"}) {
        const files::Path other = test::DataFolder() / ("other" + std::to_string(roots.size()));
        const files::Path linked = test::DataFolder() / ("linked" + std::to_string(roots.size()));
        std::filesystem::create_directories(other / roots);
        ASSERT_EQ(chown(other.c_str(), NOBODY, NOBODY), 0);
        if (roots != ".local") {
            ASSERT_EQ(chown((other / ".local").c_str(), NOBODY, NOBODY), 0);
        }
        std::filesystem::create_directory_symlink(other / roots, linked);
        const files::Path made = roots == ".local" ? files::Path("share/Driftdeck") : files::Path("Driftdeck");
        // The nearest folder on the way that is that user's.
        const files::Path theirs = roots == ".local" ? other : other / ".local";
        InNewProcess([&] {
            for (const files::Path& stopped : {other / roots / made, linked / made}) {
                EngineConfig config;
                config.dataFolder = stopped;
                ExpectTheStartToStop(
                    config,
                    fmt::format("the game runs as root, and {} belongs to {}",
                                std::filesystem::canonical(theirs).string(), owner),
                    fmt::format("Start the game as {}, or set XDG_DATA_HOME to a folder of root's", owner));
            }
        });
        EXPECT_FALSE(std::filesystem::exists(other / ".local/share/Driftdeck")) << roots;
        EXPECT_EQ(std::filesystem::exists(other / ".local/share"), roots != ".local") << roots;
    }

    // That user's own game folder, as after they have played, or one reached through a link: what root wrote there
    // (a journal left by a crash, a copy kept aside) would be root's alone.
    InNewProcess([&] {
        ASSERT_EQ(chown(folder.c_str(), NOBODY, NOBODY), 0);
        for (const auto& [stopped, owned] :
             {std::pair{folder, folder}, std::pair{test::DataFolder() / "link", std::filesystem::canonical(theirs)}}) {
            EngineConfig config;
            config.dataFolder = stopped;
            ExpectTheStartToStop(
                config, fmt::format("the game runs as root, and {} belongs to {}", owned.string(), owner),
                fmt::format("Start the game as {}, or set XDG_DATA_HOME to a folder of root's", owner));
        }
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        EXPECT_TRUE(std::filesystem::is_empty(theirs));
        ASSERT_EQ(chown(folder.c_str(), 0, 0), 0);
    });

    // A folder of root's in that home is root's to play in; deleted to start again while the game runs, it is not made
    // anew there.
    InNewProcess([&] {
        EngineConfig config;
        config.dataFolder = folder;
        TestEngine game(config);
        std::filesystem::remove_all(folder);
        SetInt("coins", 5);
        EXPECT_FALSE(PreferenceStore::Current().Flush());
        EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(HasSubstr("made as root's in another user's folder")));
        ASSERT_TRUE(Saves().failure);
        EXPECT_EQ(Saves().failure->cause, SaveCause::OTHERS_HOME);
        EXPECT_THAT(save_words::Notice(Saves()), HasSubstr(refusal(share)));
        EXPECT_FALSE(std::filesystem::exists(folder));
        EndWithoutQuitting();
    });
}

/// A disk of the test's own that gives each folder and file made on it to nobody, as a network disk that squashes root
/// does: a FUSE mount of a folder of the test's.
class SquashingDisk {
public:
    const files::Path beneath = test::DataFolder() / "beneath";
    const files::Path mounted = test::DataFolder() / "squashed";
    std::string denial;  ///< Why it could not be mounted; empty when it is.

    SquashingDisk() {
        if (geteuid() != 0) {
            denial = "only root is squashed";
            return;
        }
        std::filesystem::create_directories(beneath);
        std::filesystem::create_directories(mounted);
        const std::string command = fmt::format("bindfs --create-for-user={0} --create-for-group={0} '{1}' '{2}' 2>&1",
                                                NOBODY, beneath.string(), mounted.string());
        FILE* said = popen(command.c_str(), "r");
        if (!said) {
            denial = "no shell to start bindfs in";
            return;
        }
        std::array<char, 256> buffer{};
        for (std::size_t count; (count = fread(buffer.data(), 1, buffer.size(), said)) > 0;)
            denial.append(buffer.data(), count);
        // bindfs returns once the disk is mounted.
        if (pclose(said) == 0) {
            denial.clear();
        } else {
            denial = "bindfs cannot mount a disk here: " + (denial.empty() ? "it did not say why" : denial);
        }
    }
    ~SquashingDisk() {
        if (denial.empty()) umount2(mounted.c_str(), MNT_DETACH);
    }
};

/// The names in a folder, hidden ones too.
std::vector<std::string> NamesIn(const files::Path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

TEST(Preferences, RunAsRootOnADiskThatGivesItsFoldersToAnotherUserItMakesNothingThereWhateverComesBetween) {
    const SquashingDisk disk;
    if (!disk.denial.empty()) GTEST_SKIP() << disk.denial;
    // A home of root's on that disk, made beneath it.
    const files::Path home = disk.beneath / "home";
    std::filesystem::create_directories(home);
    EngineConfig config;
    config.dataFolder = disk.mounted / "home/.local/share/Driftdeck";
    const passwd* nobody = getpwuid(NOBODY);
    const std::string owner = nobody ? nobody->pw_name : fmt::format("user {}", NOBODY);
    const std::string givenAway =
        fmt::format("the game runs as root, and the disk holding {} gives the folders that root makes there to {}",
                    (disk.mounted / "home").string(), owner);
    const std::string remedy =
        "Start the game as a user other than root, or set XDG_DATA_HOME to a folder of root's on another disk";
    /// Starts the game, which must stop, and gives what it said.
    const auto stopped = [&] {
        try {
            TestEngine game(config);
            ADD_FAILURE() << "the game started";
        } catch (const DataFolderFault& stopped) {
            return save_words::StartStopped(stopped.fault);
        }
        return std::string();
    };

    int counts[2];
    ASSERT_EQ(pipe(counts), 0);
    InNewProcess([&] {
        int made = 0;
        const test::FolderMaking counting([&](std::string_view) { ++made; });
        EXPECT_THAT(stopped(), AllOf(HasSubstr(givenAway +
                                               ", so the game's folder there would not be root's own.\n"
                                               "The game has stopped and changed nothing there. " +
                                               remedy),
                                     Not(HasSubstr("as " + owner))));
        ASSERT_EQ(write(counts[1], &made, sizeof made), sizeof made);
    });
    close(counts[1]);
    int made = 0;
    ASSERT_EQ(read(counts[0], &made, sizeof made), sizeof made);
    close(counts[0]);
    EXPECT_THAT(NamesIn(home), IsEmpty());

    // A kill after any folder it made leaves none on the way, only the empty one it made to look, and the next start
    // says the same.
    for (int killed = 1; killed <= made; ++killed) {
        InNewProcess(
            [&] {
                int seen = 0;
                const test::FolderMaking killing([&](std::string_view) {
                    if (++seen == killed) raise(SIGKILL);
                });
                TestEngine game(config);
            },
            SIGKILL);
        for (const std::string& name : NamesIn(home)) {
            EXPECT_THAT(name, testing::StartsWith(".Driftdeck.owner-check-")) << "killed after folder " << killed;
            EXPECT_TRUE(std::filesystem::is_empty(home / name)) << name;
        }
        InNewProcess([&] { EXPECT_THAT(stopped(), AllOf(HasSubstr(givenAway), HasSubstr("changed nothing"))); });
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
    }

    // What another process puts in it meanwhile, and a folder that the system will not remove, since a disk is mounted
    // on it, stay, and the start says so.
    const auto filled = [](std::string_view folder) {
        const pid_t other = fork();
        if (other == 0) {
            std::ofstream theirs(files::Path(folder) / "theirs");
            theirs << "kept";
            _exit(theirs.flush() ? EXIT_SUCCESS : EXIT_FAILURE);
        }
        int status = 1;
        waitpid(other, &status, 0);
        ASSERT_EQ(status, 0);
    };
    // The disk turned read-only: a remount that keeps its owners as they are.
    const auto readOnly = [&](std::string_view) {
        ASSERT_EQ(mount(nullptr, disk.mounted.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    };
    using Meanwhile = std::pair<std::function<void(std::string_view)>, const char*>;
    for (const auto& [meanwhile, why] : {Meanwhile{filled, "something has been put in it"},
                                         Meanwhile{readOnly, "it cannot be removed (Read-only file system)"}}) {
        InNewProcess([&] {
            std::string check;
            const test::FolderMaking acting([&](std::string_view folder) {
                if (check.empty()) meanwhile(check = folder);
            });
            const std::string said = stopped();
            EXPECT_THAT(said,
                        AllOf(HasSubstr(givenAway),
                              HasSubstr(fmt::format(
                                  "The game has stopped, but could not take back {}, which it made: {}.", check, why)),
                              Not(HasSubstr("changed nothing"))));
            mount(nullptr, disk.mounted.c_str(), nullptr, MS_REMOUNT | MS_BIND, nullptr);
        });
        EXPECT_EQ(NamesIn(home).size(), 1u) << why;
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
    }

    // In play, a game folder of root's there that the player deleted is not made anew there.
    std::filesystem::create_directories(home / ".local/share/Driftdeck");
    InNewProcess([&] {
        TestEngine game(config);
        std::filesystem::remove_all(config.dataFolder);
        SetInt("coins", 5);
        EXPECT_FALSE(PreferenceStore::Current().Flush());
        EXPECT_THAT(game.TakeErrors(),
                    testing::ElementsAre(HasSubstr("its disk gives the folders that root makes to another user")));
        ASSERT_TRUE(Saves().failure);
        EXPECT_THAT(save_words::Notice(Saves()),
                    HasSubstr(fmt::format("the game runs as root, and the disk holding {} gives the folders that root "
                                          "makes there to {}. {}; the game keeps trying.",
                                          (disk.mounted / "home/.local/share").string(), owner, remedy)));
        EndWithoutQuitting();
    });
    EXPECT_THAT(NamesIn(home / ".local/share"), IsEmpty());
}

/// The mode bits of what `path` names, the sticky bit among them, following links.
mode_t ModeBitsOf(const files::Path& path) {
    struct stat entry {};
    EXPECT_EQ(stat(path.c_str(), &entry), 0) << path;
    return entry.st_mode & 07777;
}

TEST(Preferences, AFolderThatIsALinkIsUsedAsItStandsAndOnlyARealOneIsTightened) {
    // A shared temporary folder of the test's own, and an ordinary one that others may read.
    for (const mode_t shared : {mode_t(01777), mode_t(0755)}) {
        const files::Path target = test::DataFolder() / fmt::format("shared-{:o}", shared);
        const files::Path link = test::DataFolder() / fmt::format("linked-{:o}", shared);
        std::filesystem::create_directory(target);
        ASSERT_EQ(chmod(target.c_str(), shared), 0);
        std::filesystem::create_directory_symlink(target, link);
        InNewProcess([&] {
            EngineConfig config;
            config.dataFolder = link;
            TestEngine game(config);
            EXPECT_THAT(game.TakeMessages(), Contains(HasSubstr(link.string() + " is a link to " + target.string() +
                                                                "; the folder there is used as it stands")));
            SetInt("coins", 5);
            EXPECT_TRUE(PreferenceStore::Current().Flush());
            // Made anew through the link after the player deleted what it leads to.
            std::filesystem::remove_all(target);
            std::filesystem::create_directory(target);
            ASSERT_EQ(chmod(target.c_str(), shared), 0);
            SetInt("coins", 6);
            EXPECT_TRUE(PreferenceStore::Current().Flush());
            EXPECT_THAT(game.TakeMessages(), Contains(HasSubstr("is used as it stands")));
        });
        EXPECT_EQ(ModeBitsOf(target), shared) << "through the link";
        EXPECT_TRUE(std::filesystem::exists(target / PreferenceStore::FILE_NAME));
    }

    // Only the folder's own entry decides: a link on the way to it changes nothing.
    const files::Path real = test::DataFolder() / "real";
    std::filesystem::create_directories(real / "Driftdeck");
    ASSERT_EQ(chmod((real / "Driftdeck").c_str(), 0755), 0);
    std::filesystem::create_directory_symlink(real, test::DataFolder() / "home");
    InNewProcess([&] {
        EngineConfig config;
        config.dataFolder = test::DataFolder() / "home/Driftdeck";
        TestEngine game(config);
        EXPECT_THAT(game.TakeMessages(), Contains(HasSubstr("it is now the player's own")));
    });
    EXPECT_EQ(ModeBitsOf(real / "Driftdeck"), 0700);
}

/// From here on, this process's disks refuse file locks, as some network disks do: the system answers `flock` with
/// ENOLCK. Throws when the system will not filter the calls.
void RefuseFileLocks() {
    RefuseCall(SYS_flock, ENOLCK);
}

/// From here on, this process's disks take `flock` but refuse byte-range locks, as a network disk without its lock
/// service does: the system answers each lock command of `fcntl` with ENOLCK, which SQLite reports as a file that
/// another program holds locked, and each OFD lock command with `ofdError`: ENOLCK too, or EINVAL on a kernel that has
/// no OFD locks. Throws when the system will not filter the calls.
void RefuseByteRangeLocks(unsigned ofdError) {
    std::array filter{
        sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 9),
        sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fcntl, 0, 7),
        sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
        // Each lock command jumps past those after it and the allowing return, to its refusing one.
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_GETLK, 6, 0),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_SETLK, 5, 0),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_SETLKW, 4, 0),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_GETLK, 4, 0),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_SETLK, 3, 0),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_SETLKW, 2, 0),
        sock_filter BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        sock_filter BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOLCK),
        sock_filter BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ofdError),
    };
    FilterCalls(filter);
}

/// From here on, this process's disks cannot make a file without a name, as many network and FUSE disks cannot: the
/// system answers an `open` with O_TMPFILE with EOPNOTSUPP. Throws when the system will not filter the calls.
void RefuseFilesWithoutNames() {
    constexpr unsigned WITHOUT_A_NAME = O_TMPFILE & ~O_DIRECTORY;
    std::array filter{
        sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 5),
        sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        sock_filter BPF_STMT(BPF_ALU | BPF_AND | BPF_K, WITHOUT_A_NAME),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, WITHOUT_A_NAME, 1, 0),
        sock_filter BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        sock_filter BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
    };
    FilterCalls(filter);
}

/// Whichever lock the disk refuses, the start stops before it waits for a lock that nothing holds, and a save in play
/// fails at once, both naming the disk, never another program.
TEST(Preferences, ADiskWithoutFileLocksStopsTheStartAndIsToldInPlaySayingToUseALocalFolder) {
    // A start that made its folder before its lock was refused takes the folder back. (Where only byte-range locks are
    // refused, a new store needs none before its first save, which says so.)
    std::filesystem::remove_all(test::DataFolder());
    InNewProcess([&] {
        RefuseFileLocks();
        EngineConfig config;
        config.dataFolder = test::DataFolder() / "Driftdeck";
        ExpectTheStartToStop(config, "does not support file locks", "The game has stopped and changed nothing there.");
    });
    EXPECT_FALSE(std::filesystem::exists(test::DataFolder()));
    using Refusal = std::pair<const char*, void (*)()>;
    for (const auto& [refused, refuse] : {
             Refusal{"flock", RefuseFileLocks},
             {"byte-range locks", [] { RefuseByteRangeLocks(ENOLCK); }},
             // Nor may the game take a lock that the kernel refuses for an answer of the disk's.
             {"byte-range locks, on a kernel without OFD locks", [] { RefuseByteRangeLocks(EINVAL); }},
             {"byte-range locks, on a disk without files that have no name",
              [] {
                  RefuseByteRangeLocks(ENOLCK);
                  RefuseFilesWithoutNames();
              }},
         }) {
        SCOPED_TRACE(refused);
        std::filesystem::remove_all(test::DataFolder());
        InNewProcess([] {
            TestEngine game;
            SetInt("coins", 5);
        });
        InNewProcess([&] {
            refuse();
            const auto before = Snapshot();
            try {
                TestEngine stopped;
                ADD_FAILURE() << "the game started";
            } catch (const DataFolderFault& stopped) {
                EXPECT_EQ(stopped.fault.cause, SaveCause::NO_LOCKS) << stopped.what();
                EXPECT_THAT(stopped.what(),
                            AllOf(HasSubstr("its disk does not support file locks"), Not(HasSubstr("locked"))));
                EXPECT_THAT(save_words::StartStopped(stopped.fault),
                            AllOf(HasSubstr(test::DataFolder().string() + ": its disk does not support file locks"),
                                  HasSubstr("data folder on a local disk, such as by setting XDG_DATA_HOME"),
                                  Not(HasSubstr("Make sure that you may read and write")),
                                  Not(HasSubstr("another program")), Not(HasSubstr("Close"))));
            }
            EXPECT_EQ(Snapshot(), before);
        });
        InNewProcess([&] {
            TestEngine game;
            refuse();
            // The folder made anew in play cannot be locked again, or its new store cannot be.
            std::filesystem::remove_all(test::DataFolder());
            SetInt("coins", 6);
            EXPECT_FALSE(PreferenceStore::Current().Flush());
            EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(AllOf(HasSubstr("does not support file locks"),
                                                                      Not(HasSubstr("locked")))));
            ASSERT_TRUE(Saves().failure);
            EXPECT_THAT(
                save_words::Notice(Saves()),
                AllOf(HasSubstr("the disk holding " + test::DataFolder().string() +
                                " does not support file locks. Start the game with a data folder on a local disk"),
                      Not(HasSubstr("Check that folder and its disk")), Not(HasSubstr("another program"))));
            EndWithoutQuitting();
        });
    }

    // A kill between the making of a file that asks the disk about its locks and its removal leaves it behind: the
    // next one takes it away.
    const files::Path leftover = MainFile() += ".lock-probe";
    files::Write(leftover, "");
    InNewProcess([] {
        RefuseByteRangeLocks(ENOLCK);
        RefuseFilesWithoutNames();
        try {
            TestEngine stopped;
            ADD_FAILURE() << "the game started";
        } catch (const DataFolderFault& stopped) {
            EXPECT_EQ(stopped.fault.cause, SaveCause::NO_LOCKS) << stopped.what();
        }
    });
    EXPECT_FALSE(files::FileExists(leftover));
}

TEST(Preferences, AFolderDeletedInPlayIsMadeAnewAndLockedAgain) {
    InNewProcess([] {
        TestEngine game;
        std::filesystem::remove_all(test::DataFolder());
        std::filesystem::create_directory(test::DataFolder());
        const int meanwhile = open(test::DataFolder().c_str(), O_RDONLY | O_DIRECTORY);  // A copy started since.
        ASSERT_EQ(flock(meanwhile, LOCK_EX), 0);
        SetInt("coins", 5);
        Flush();
        EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(HasSubstr("locked by another process")));
        ASSERT_TRUE(Saves().failure);
        EXPECT_EQ(Saves().failure->cause, SaveCause::LOCKED);
        EXPECT_THAT(save_words::Notice(Saves()),
                    HasSubstr("another copy of the game uses " + test::DataFolder().string()));
        EXPECT_THAT(files::ListFiles(test::DataFolder()), IsEmpty()) << "its game was not written over";

        close(meanwhile);
        std::filesystem::remove_all(test::DataFolder());
        Flush();
        EXPECT_FALSE(Saves().failure);
        InNewProcess([] { ExpectTheStartToStop({}, "Another copy of the game is already running"); });
    });
    TestEngine game;
    EXPECT_EQ(GetInt("coins"), 5);
}

/// The name that the system gives the process, or none where processes cannot be looked at.
std::optional<std::string> ProcessName(pid_t process) {
    std::ifstream comm(fmt::format("/proc/{}/comm", process));
    std::string name;
    if (!std::getline(comm, name)) return std::nullopt;
    return name;
}

/// Starts `sleep` for so many seconds in a process that takes a lock with `lock` first, on a descriptor that outlives
/// the exec, as it would for any program that takes one. Returns once the lock is held and the process is `sleep`, by
/// its name too, to whoever looks for the lock's holder.
pid_t SleepHolding(const char* seconds, bool (*lock)()) {
    constexpr char LOCKED = 'l', NOT_STARTED = 'x';
    // Its writing end closes with the exec, so that the end of the pipe comes once the exec is done.
    int started[2];
    if (pipe2(started, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "Cannot make a pipe");
    const pid_t other = fork();
    if (other < 0) throw std::system_error(errno, std::generic_category(), "Cannot fork");
    if (other == 0) {
        if (!lock() || write(started[1], &LOCKED, 1) != 1) _exit(EXIT_FAILURE);
        execlp("sleep", "sleep", seconds, nullptr);
        [[maybe_unused]] const auto told = write(started[1], &NOT_STARTED, 1);
        _exit(EXIT_FAILURE);
    }
    close(started[1]);
    std::string said;
    char each = 0;
    while (read(started[0], &each, 1) == 1) said += each;
    close(started[0]);
    if (said != std::string(1, LOCKED)) {
        kill(other, SIGKILL);
        waitpid(other, nullptr, 0);
        throw std::runtime_error(said.empty() ? "The other program could not take its lock" : "Cannot start sleep");
    }
    // The system names the process after its new program a moment after it closes the descriptors.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (auto name = ProcessName(other); name && name != "sleep"; name = ProcessName(other)) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("sleep was never named so");
        std::this_thread::yield();
    }
    return other;
}

TEST(Preferences, ASecondCopyOfTheGameStopsWithAClearMessageAndAnotherProgramIsNotTakenForOne) {
    {
        const PreferenceStore firstCopy(test::DataFolder());
        InNewProcess([] {
            ExpectTheStartToStop(
                {}, "Another copy of the game is already running with the data folder " + test::DataFolder().string());
        });
    }
    // A program that is not the game.
    const pid_t other = SleepHolding("30", [] {
        const int folder = open(test::DataFolder().c_str(), O_RDONLY | O_DIRECTORY);
        return folder >= 0 && flock(folder, LOCK_EX) == 0;
    });
    InNewProcess([] {
        try {
            TestEngine game;
            ADD_FAILURE() << "the game started";
        } catch (const DataFolderFault& stopped) {
            EXPECT_EQ(stopped.fault.cause, SaveCause::LOCKED);
            const std::string words = save_words::StartStopped(stopped.fault);
            EXPECT_THAT(words, Not(HasSubstr("Another copy of the game is already running")));
            // A sandbox may hide who holds it.
            EXPECT_THAT(words, AnyOf(HasSubstr("is locked by another program (sleep, process "),
                                     HasSubstr("is locked by another program, or by another copy of the game")));
        }
    });
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
}

/// The bytes of the store that SQLite locks from: one that keeps new readers out while a writer waits for those
/// reading to finish, then one that keeps other writers out, then those that readers share.
constexpr off_t PENDING_BYTE = 0x40000000;
constexpr off_t RESERVED_BYTE = PENDING_BYTE + 1;

/// Another program that holds the store locked for so many seconds, as SQLite's own tools lock it while they write:
/// every byte that a reader or a writer must lock.
pid_t HoldTheStoreLocked(const char* seconds) {
    return SleepHolding(seconds, [] {
        constexpr off_t LOCKED_BYTES = 512;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = PENDING_BYTE;
        lock.l_len = LOCKED_BYTES;
        const int store = open(MainFile().c_str(), O_RDWR);
        return store >= 0 && fcntl(store, F_SETLK, &lock) == 0;
    });
}

void EndProgram(pid_t program) {
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
}

TEST(Preferences, TheStoreLockedBrieflyIsWaitedOutAndLockedLongIsNamedAsHeldByThatProgram) {
    InNewProcess([] {
        TestEngine game;
        SetInt("coins", 5);
    });
    const pid_t brief = HoldTheStoreLocked("0.5");
    InNewProcess([] {
        TestEngine game;
        EXPECT_EQ(GetInt("coins"), 5);
        SetInt("coins", 6);
    });
    waitpid(brief, nullptr, 0);

    // A sandbox may hide who holds it.
    const auto heldBySleep =
        AnyOf(HasSubstr("another program (sleep, process "), HasSubstr("another program holds preferences.db "));
    const pid_t reader = HoldTheStoreLocked("30");
    InNewProcess([&] {
        try {
            TestEngine game;
            ADD_FAILURE() << "the game started";
        } catch (const DataFolderFault& stopped) {
            EXPECT_EQ(stopped.fault.cause, SaveCause::LOCKED) << stopped.what();
            EXPECT_EQ(stopped.fault.file, SavedFile::STORE);
            const std::string words = save_words::StartStopped(stopped.fault);
            EXPECT_THAT(words, AllOf(heldBySleep, HasSubstr("preferences.db locked.\nThe game has stopped"),
                                     HasSubstr("Close that program"), Not(HasSubstr("Make sure that you may"))));
        }
    });
    EndProgram(reader);

    InNewProcess([&] {
        TestEngine game;
        SetInt("coins", 7);
        const pid_t writer = HoldTheStoreLocked("30");
        EXPECT_FALSE(PreferenceStore::Current().Flush());
        EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(HasSubstr("locked by another process")));
        ASSERT_TRUE(Saves().failure);
        EXPECT_THAT(save_words::Notice(Saves()),
                    AllOf(heldBySleep, HasSubstr("preferences.db in " + test::DataFolder().string() +
                                                 " locked. Close that program; the game keeps trying.")));
        EndProgram(writer);
        EXPECT_TRUE(PreferenceStore::Current().Flush());
    });
    TestEngine game;
    EXPECT_EQ(GetInt("coins"), 7);
}

/// A checkpoint flushes once for each save group, and the retries come every few seconds: were each to wait for the
/// lock, a program that holds it would stop the game for seconds at every checkpoint, and again and again in play.
TEST(Preferences, ALockHeldLongIsWaitedForOnceUntilASaveGoesThrough) {
    using Clock = std::chrono::steady_clock;
    const auto secondsOf = [](const auto& tries) {
        const Clock::time_point start = Clock::now();
        tries();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    InNewProcess([&] {
        TestEngine game;
        SetInt("coins", 1);
        Flush();
        SetInt("coins", 2);
        const pid_t holder = HoldTheStoreLocked("30");
        EXPECT_GE(secondsOf([] { EXPECT_FALSE(PreferenceStore::Current().Flush()); }), 1.5);
        const double later = secondsOf([] {
            for (int flush = 0; flush < 4; ++flush) EXPECT_FALSE(PreferenceStore::Current().Flush());
            PreferenceStore::Current().RetryWhileFailing(PreferenceStore::RETRY_SECONDS);
        });
        EXPECT_LT(later, 1.5) << "each later try waited for the lock";
        EXPECT_EQ(Saves().failure->cause, SaveCause::LOCKED);
        EndProgram(holder);
        EXPECT_TRUE(PreferenceStore::Current().Flush());

        // Once one has gone through, a brief lock is waited out again.
        SetInt("coins", 3);
        const pid_t brief = HoldTheStoreLocked("0.5");
        EXPECT_TRUE(PreferenceStore::Current().Flush());
        waitpid(brief, nullptr, 0);
        game.TakeErrors();
    });
    TestEngine game;
    EXPECT_EQ(GetInt("coins"), 3);
}

/// A pipe whose ends close when it goes.
struct Pipe {
    Pipe() {
        if (pipe(ends) != 0) throw std::system_error(errno, std::generic_category(), "Cannot make a pipe");
    }
    ~Pipe() {
        for (const int end : ends) close(end);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void Tell(char what = 'y') const { [[maybe_unused]] const auto told = write(ends[1], &what, 1); }
    /// Whether a byte has been written and not yet heard.
    bool HasSpoken() const {
        pollfd waiting{.fd = ends[0], .events = POLLIN};
        return poll(&waiting, 1, 0) == 1;
    }
    /// The next byte written, or 0 once every writing end has closed.
    char Hear() const {
        char heard = 0;
        return read(ends[0], &heard, 1) == 1 ? heard : 0;
    }
    int ends[2];
};

/// Runs `body` in a new process that ends with it, and tells its number.
pid_t InOtherProgram(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t other = fork();
    if (other < 0) throw std::system_error(errno, std::generic_category(), "Cannot fork");
    if (other == 0) {
        body();
        _exit(EXIT_SUCCESS);
    }
    return other;
}

/// The store opened as another program opens it, with SQLite.
struct OthersConnection {
    explicit OthersConnection(int flags) { sqlite3_open_v2(MainFile().c_str(), &handle, flags, nullptr); }
    ~OthersConnection() { sqlite3_close(handle); }
    OthersConnection(const OthersConnection&) = delete;
    OthersConnection& operator=(const OthersConnection&) = delete;
    int Run(const char* sql) const { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }
    sqlite3* handle = nullptr;
};

/// Which process holds the store's `byte` locked for writing, asked of the system as another program asks it: 0 for
/// none. A reader that begins locks the pending byte for reading for a moment, which this does not see.
pid_t WriterOf(int store, off_t byte) {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    if (fcntl(store, F_GETLK, &lock) != 0) return -1;
    return lock.l_type == F_UNLCK ? 0 : lock.l_pid;
}

/// What the neighbour of the game below saw while the game committed.
struct Neighbourhood {
    bool sawTheCommit = false;     ///< The game took the pending lock, as a commit does first.
    int othersWrite = SQLITE_OK;   ///< What another program's write meanwhile got.
    pid_t pendingAfterWrite = 0;   ///< Who then held the byte that keeps new readers out.
    pid_t reservedAfterWrite = 0;  ///< And the byte that keeps other writers out.
    bool readerWaited = false;     ///< A reader that came meanwhile had to wait.
    pid_t pendingWhileWaiting = 0;
    int coinsRead = -1;  ///< What that reader read once it could.
};

/// A database browser beside the game: another program reads the store in one transaction while the game commits,
/// a second tries to write meanwhile, and a third comes to read. SQLite's locks keep each of them out of the game's
/// commit, and the game's of theirs, only while the game's locks stay whole through its wait for the first reader.
TEST(Preferences, AnotherProgramReadingTheStoreWhileTheGameCommitsKeepsItsLocksWhole) {
    InNewProcess([] {
        TestEngine game;
        SetInt("coins", 5);
    });
    Pipe began, release, go, flushed, reported;
    const pid_t reader = InOtherProgram([&] {
        const OthersConnection browser(SQLITE_OPEN_READONLY);
        const bool isReading = browser.Run("BEGIN; SELECT count(*) FROM preferences") == SQLITE_OK;
        began.Tell(isReading ? 'y' : 'n');
        if (!isReading) return;
        release.Hear();
        browser.Run("COMMIT");
    });
    ASSERT_EQ(began.Hear(), 'y') << "the other program could not read the store";

    InNewProcess([&] {
        const pid_t self = getpid();
        const pid_t neighbour = InOtherProgram([&] {
            Neighbourhood seen;
            const int store = open(MainFile().c_str(), O_RDONLY);
            go.Hear();
            while (!(seen.sawTheCommit = WriterOf(store, PENDING_BYTE) == self) && !flushed.HasSpoken()) {
                std::this_thread::yield();
            }
            if (seen.sawTheCommit) {
                seen.othersWrite = OthersConnection(SQLITE_OPEN_READWRITE)
                                       .Run("BEGIN IMMEDIATE; CREATE TABLE neighbours (name); COMMIT");
                seen.pendingAfterWrite = WriterOf(store, PENDING_BYTE);
                seen.reservedAfterWrite = WriterOf(store, RESERVED_BYTE);
                const OthersConnection late(SQLITE_OPEN_READONLY);
                struct Waiting {
                    Neighbourhood& seen;
                    int store;
                    const Pipe& release;
                } waiting{seen, store, release};
                // On its first try, the reader lets the first one go, so that the game can commit.
                sqlite3_busy_handler(
                    late.handle,
                    [](void* opened, int tries) {
                        auto& [seen, store, release] = *static_cast<Waiting*>(opened);
                        if (tries == 0) {
                            seen.readerWaited = true;
                            seen.pendingWhileWaiting = WriterOf(store, PENDING_BYTE);
                            release.Tell();
                        }
                        sqlite3_sleep(1);
                        return tries < 30'000 ? 1 : 0;
                    },
                    &waiting);
                sqlite3_exec(
                    late.handle, "SELECT value FROM preferences WHERE key = 'coins'",
                    [](void* read, int, char** values, char**) {
                        *static_cast<int*>(read) = std::atoi(values[0]);
                        return 0;
                    },
                    &seen.coinsRead, nullptr);
            }
            release.Tell();
            [[maybe_unused]] const auto told = write(reported.ends[1], &seen, sizeof seen);
        });

        // However this ends, the neighbour stops watching, and lets the reader go.
        const struct Flushed {
            ~Flushed() {
                go.Tell();
                flushed.Tell();
            }
            const Pipe& go;
            const Pipe& flushed;
        } ended{go, flushed};
        TestEngine game;
        SetInt("coins", 6);
        go.Tell();
        EXPECT_TRUE(PreferenceStore::Current().Flush());
        flushed.Tell();
        Neighbourhood seen;
        ASSERT_EQ(read(reported.ends[0], &seen, sizeof seen), static_cast<ssize_t>(sizeof seen));
        waitpid(neighbour, nullptr, 0);
        ASSERT_TRUE(seen.sawTheCommit) << "the game never took the pending lock";
        EXPECT_EQ(seen.othersWrite, SQLITE_BUSY) << "another program wrote the store in the middle of the game's save";
        EXPECT_EQ(seen.pendingAfterWrite, self);
        EXPECT_EQ(seen.reservedAfterWrite, self);
        EXPECT_TRUE(seen.readerWaited) << "a reader read the store in the middle of the game's save";
        EXPECT_EQ(seen.pendingWhileWaiting, self);
        EXPECT_EQ(seen.coinsRead, 6) << "the reader that waited read what the game saved";
    });
    waitpid(reader, nullptr, 0);

    const PreferenceMap saved = PreferenceFile(MainFile()).Read().value();  // Checks the file's integrity too.
    EXPECT_EQ(saved.at("coins"), PreferenceValue(6));
    OthersConnection browser(SQLITE_OPEN_READONLY);
    EXPECT_NE(browser.Run("SELECT * FROM neighbours"), SQLITE_OK) << "the other program's write landed";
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
