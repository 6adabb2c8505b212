/*
 * Runs the log serializer against a real file in the test's data folder and compares the bytes on
 * disk with the records expected. Logged lines are on disk after a step, or at once when an
 * exception, a loss of focus, quitting or removal forces them out. Further tests put something
 * other than a plain file at the log's place, or let its disk fill up. Those run in a process of
 * their own, since alarms, mounts and size limits act on a whole process.
 */
#include "debug/diagnostics/debug_log_serializer.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/system/preferences.h"
#include "support/full_disk.h"
#include "support/test_engine.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// Ends the lines that the serializer adds. A line break inside a message stays as it was logged,
// so "two\nlines" keeps its bare newline.
constexpr const char* CRLF = "\r\n";

std::filesystem::path LogFile() {
    return test::DataFolder() / "EngineLog.txt";
}

/// What is on disk now.
std::string ReadLog() {
    return engine::files::ReadBytes(LogFile());
}

/// A record without a stack line.
std::string Record(const std::string& message) {
    // The second line end leaves an empty line between records: "plain" becomes "plain\r\n\r\n".
    return message + CRLF + CRLF;
}

// Takes the message that announces the path, so that later checks of messages and warnings start
// from nothing. That message does not appear in the file, which is why the tests can compare the
// whole log with their own records.
DebugLogSerializer& StartSerializer(test::TestEngine& game) {
    engine::SceneObject& object = game.Spawn("components: {DebugLogSerializer: }");
    EXPECT_THAT(game.TakeMessages(), ElementsAre("[DebugLogSerializer] Log file path: " + LogFile().string()));
    EXPECT_EQ(DebugLogSerializer::_pLogFilePath(), LogFile().string());
    return *object.GetComponent<DebugLogSerializer>();
}

/// Logs that much as play does, a few kilobytes a frame, and quits.
void PlayAndLog(test::TestEngine& game, std::uintmax_t bytes) {
    const std::string line(1000, 'x');
    for (std::uintmax_t logged = 0; logged < bytes; logged += line.size()) {
        engine::LogMessage(line);
        // Steps after the first line and then after every fifth, so about 5 KB are logged in each
        // frame.
        if (logged % 5000 == 0) game.Step();
    }
    // Drops the lines that the test engine has gathered as well; only the file matters to the
    // callers.
    game.TakeMessages();
}

class LogSerializer : public testing::Test {
protected:
    DebugLogSerializer& Start() { return StartSerializer(game); }

    test::TestEngine game;
};

TEST_F(LogSerializer, WritesEachLineAsARecordWithTheSecondLineOfItsStackTrace) {
    // The comparison below covers the whole file, so it also shows that starting replaces what an
    // earlier run left.
    engine::files::Write(LogFile(), "from an earlier run");
    DebugLogSerializer& serializer = Start();
    engine::LogMessage("plain");
    engine::LogWarning("two\nlines");
    // Calling OnLog directly lets the test choose the stack trace. Its second line is the one
    // recorded: of Log, Caller and Main, "at Caller()" is kept. A trace of one line, or one whose
    // second line is empty, adds no stack line.
    serializer.OnLog("single", "at Frame()", LogType::MESSAGE);
    serializer.OnLog("deep", "at Log()\nat Caller()\nat Main()", LogType::MESSAGE);
    serializer.OnLog("shallow", "at Log()\nat Caller()", LogType::WARNING);
    serializer.OnLog("blank", "at Log()\n\nat Main()", LogType::MESSAGE);
    game.Step();
    EXPECT_EQ(ReadLog(), Record("plain") + Record("two\nlines") + Record("single") + "deep\r\nat Caller()\r\n\r\n" +
                             "shallow\r\nat Caller()\r\n\r\n" + Record("blank"));
    game.TakeWarnings();
}

TEST_F(LogSerializer, AnExceptionOrTheLossOfFocusIsOnDiskAtOnce) {
    Start();
    game.Step();
    engine::LogError("a plain error");
    const engine::Object owner;
    engine::Event<> event;
    event.Subscribe(&owner, [] { throw std::runtime_error("boom"); });
    // Raise does not let the exception out; it ends up as a logged error. No step follows before
    // the file is read, so the exception itself must have caused the write.
    event.Raise();
    EXPECT_THAT(game.TakeErrors(), ElementsAre("a plain error", HasSubstr("boom")));
    const std::string afterException = ReadLog();
    // The plain error was still waiting when the exception came, and it is written first, which
    // keeps the records in order.
    EXPECT_THAT(afterException, HasSubstr(Record("a plain error") + "Exception"));
    EXPECT_THAT(afterException, EndsWith("boom" + Record("") + Record("Exception detected! Flushing log file!")));

    engine::LogMessage("going away");
    // Again without a step: losing focus writes what is waiting and then a record of its own.
    game->SetFocus(false);
    EXPECT_EQ(ReadLog(), afterException + Record("going away") + Record("Application was paused!"));
    game->SetFocus(true);
}

TEST_F(LogSerializer, QuittingClosesTheFileWithOneLastRecord) {
    Start();
    engine::LogMessage("the last words");
    game->Quit();
    // Logged after the file was closed, so it must leave no trace in the comparison below.
    engine::LogMessage("after the end");
    EXPECT_EQ(ReadLog(), Record("the last words") + Record("External Message Handler destroyed [OnQuit]"));
}

TEST_F(LogSerializer, HoldsTheOutcomeOfTheSaveAtQuitBeforeItsLastRecord) {
    Start();
    // A folder where the store's journal goes fails every save, for root too.
    std::filesystem::create_directory(test::DataFolder() / "preferences.db-journal");
    engine::preferences::SetInt("coins", 5);
    game->Quit();
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Cannot save")));
    const std::string log = ReadLog();
    EXPECT_THAT(log, HasSubstr("[Engine] The game ends without saving what was handed to the store since "));
    // The closing record stands after the store's failure, so the serializer has to stay open
    // until the last save has been tried.
    EXPECT_THAT(log, EndsWith(Record("External Message Handler destroyed [OnQuit]")));
}

TEST_F(LogSerializer, RemovingTheSerializerClosesTheFileToo) {
    DebugLogSerializer& serializer = Start();
    engine::Destroy(serializer);
    // By the end of this step the removal has closed the file. The closing record names OnRemove
    // here, where quitting names OnQuit.
    game.Step();
    engine::LogMessage("after the end");
    game.Step();
    EXPECT_EQ(ReadLog(), Record("External Message Handler destroyed [OnRemove]"));
}

/// What may stand at the log's place instead of a file it can write; `make` puts it there and returns what reads
/// from it, if anything does.
struct NoPlainFile {
    const char* what;
    // Returns the descriptor of a pipe's reading end, or -1 when nothing reads.
    std::function<int()> make;
    /// The reason that the warning gives.
    const char* why;

    friend void PrintTo(const NoPlainFile& place, std::ostream* stream) { *stream << place.what; }
};

class LogWithNoPlainFile : public testing::TestWithParam<NoPlainFile> {};

/// What the plain file that `path` leads to holds; none when there is no such file.
std::optional<std::string> PlainFileBehind(const std::filesystem::path& path) {
    // Taking the error code keeps a dangling link from throwing. The check follows links, so a
    // link to a text file gives that file's content, and one to a device gives none.
    std::error_code unknown;
    if (!std::filesystem::is_regular_file(path, unknown)) return std::nullopt;
    return engine::files::ReadBytes(path);
}

/// Another of the player's files, beside the log.
std::filesystem::path PlayersNotes() {
    const std::filesystem::path notes = LogFile().parent_path() / "notes.txt";
    engine::files::Write(notes, "the player's own notes");
    return notes;
}

TEST_P(LogWithNoPlainFile, IsLeftAloneAndTheGamePlaysOnWithAWarning) {
    const NoPlainFile& place = GetParam();
    test::InNewProcess([&place] {
        // Opening a pipe that nobody reads used to wait for ever.
        alarm(10);
        const int reader = place.make();
        struct stat before {};
        // lstat looks at the link itself, not at its target, so replacing a link with a plain file
        // would show as a changed mode.
        ASSERT_EQ(lstat(LogFile().c_str(), &before), 0);
        const std::optional<std::string> behind = PlainFileBehind(LogFile());
        {
            // The engine lives in this inner block so that the checks after it also cover what its
            // shutdown does.
            test::TestEngine game;
            game.Spawn("components: {DebugLogSerializer: }");
            EXPECT_THAT(game.TakeWarnings(),
                        ElementsAre(fmt::format("[DebugLogSerializer] Cannot write the log to {} ({}); the game plays "
                                                "on without it.",
                                                LogFile().string(), place.why)));
            engine::LogMessage("nowhere to go");
            // A step, a loss of focus and quitting each write to the log when there is one.
            // Without a file they must all pass without an exception.
            game.Step();
            game->SetFocus(false);
            game->Quit();
            EXPECT_THAT(game.TakeErrors(), Not(testing::Contains(HasSubstr("Exception"))));
        }
        struct stat after {};
        ASSERT_EQ(lstat(LogFile().c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(PlainFileBehind(LogFile()), behind) << "what a link leads to";
        char nothing = 0;
        if (reader >= 0) {
            // The reader does not block: it gets 0 when no writer is left and -1 when one is there
            // but has sent nothing. Only a positive count means that bytes went into the pipe.
            EXPECT_LE(read(reader, &nothing, 1), 0) << "written to the pipe";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Places, LogWithNoPlainFile,
                         testing::Values(NoPlainFile{"folder",
                                                     [] {
                                                         // The reason here is the system's own error text;
                                                         // the other places are turned down with the
                                                         // serializer's own words.
                                                         std::filesystem::create_directory(LogFile());
                                                         return -1;
                                                     },
                                                     "Is a directory"},
                                         NoPlainFile{"unread pipe",
                                                     [] {
                                                         EXPECT_EQ(mkfifo(LogFile().c_str(), 0644), 0);
                                                         return -1;
                                                     },
                                                     "it is not a plain file"},
                                         NoPlainFile{"pipe with a reader",
                                                     [] {
                                                         EXPECT_EQ(mkfifo(LogFile().c_str(), 0644), 0);
                                                         // Without O_NONBLOCK this open would wait for a
                                                         // writer. With the reading end held open, a writer's
                                                         // open succeeds at once, so the serializer cannot
                                                         // rely on a failed open to notice the pipe.
                                                         return open(LogFile().c_str(), O_RDONLY | O_NONBLOCK);
                                                     },
                                                     "it is not a plain file"},
                                         NoPlainFile{"link to a device",
                                                     [] {
                                                         std::filesystem::create_symlink("/dev/null", LogFile());
                                                         return -1;
                                                     },
                                                     "it is not a plain file"},
                                         NoPlainFile{"link to another file",
                                                     [] {
                                                         std::filesystem::create_symlink(PlayersNotes(), LogFile());
                                                         return -1;
                                                     },
                                                     "it is not a plain file"},
                                         NoPlainFile{"hard link to another file",
                                                     [] {
                                                         // A hard link has the type and mode of any plain
                                                         // file. Only its count of names tells that writing
                                                         // here would overwrite the player's notes.
                                                         std::filesystem::create_hard_link(PlayersNotes(), LogFile());
                                                         return -1;
                                                     },
                                                     "it is a hard link: the file has another name too"},
                                         NoPlainFile{"link to nowhere",
                                                     [] {
                                                         // Opening through this link for writing could create
                                                         // elsewhere.txt. The content behind the link would
                                                         // then change from none to a value, which the
                                                         // comparison after the run catches.
                                                         std::filesystem::create_symlink(
                                                             LogFile().parent_path() / "elsewhere.txt", LogFile());
                                                         return -1;
                                                     },
                                                     "it is not a plain file"}));

TEST_F(LogSerializer, StopsAtItsLargestSizeWithALastRecordSayingSo) {
    Start();
    engine::LogMessage("the first words");
    // Goes 1 MiB past the limit in message text alone, so the cut is reached whatever the line
    // ends add.
    PlayAndLog(game, DebugLogSerializer::MAX_FILE_BYTES + (1 << 20));
    game->Quit();
    const std::string log = ReadLog();
    EXPECT_LE(log.size(), DebugLogSerializer::MAX_FILE_BYTES);
    // Each record takes 1004 bytes, 1000 letters and two line ends. The file may fall short by one
    // record that no longer fits and by the closing one, which together stay under 2000.
    EXPECT_GT(log.size(), DebugLogSerializer::MAX_FILE_BYTES - 2000);
    EXPECT_THAT(log, testing::StartsWith(Record("the first words")));
    // The last line of letters is whole, so the cut falls between two records. Quitting adds
    // nothing after it.
    EXPECT_THAT(log, EndsWith(Record(std::string(1000, 'x')) +
                              Record("The log was cut here: it has reached 16 MB, the most that one run writes.")));
}

/// A disk that the log fills, as it is for the process that `fill` is called in.
struct FullDisk {
    const char* what;
    // Whether `fill` needs a private mount, which the system may deny.
    bool mounts;
    std::function<void()> fill;
    /// What the log's last line says.
    const char* cut;

    friend void PrintTo(const FullDisk& disk, std::ostream* stream) { *stream << disk.what; }
};

class LogOnAFullDisk : public testing::TestWithParam<FullDisk> {};

TEST_P(LogOnAFullDisk, StopsWithALastRecordSayingSoAndTheStoreStillSaves) {
    const FullDisk& disk = GetParam();
    // The permission is asked for only where a mount is needed, so the case with a size limit is
    // never skipped for lack of it.
    if (const std::string denied = disk.mounts ? test::PrivateMountDenial() : ""; !denied.empty()) {
        GTEST_SKIP() << denied;
    }
    // The mount or the limit stays in force for as long as the process lives, so it must not reach
    // the other tests.
    test::InNewProcess([&disk] {
        disk.fill();
        {
            test::TestEngine game;
            StartSerializer(game);
            engine::preferences::SetInt("coins", 5);
            // Six MiB of text is well above the 1 MiB that either disk leaves to the log.
            PlayAndLog(game, 6 << 20);
            // Changed once the log has stopped, so this save has to find room on the disk as the
            // log left it.
            engine::preferences::SetInt("coins", 7);
            engine::preferences::Flush();
            // One warning for the whole run, although thousands of lines are logged after the cut.
            EXPECT_THAT(game.TakeWarnings(), ElementsAre(testing::StartsWith("[DebugLogSerializer] ")));
        }
        const std::string log = ReadLog();
        EXPECT_THAT(log, EndsWith(Record(std::string(1000, 'x')) + Record(disk.cut)));

        // A new engine has to read the value from disk, so 7 proves that the save got there and
        // was not just held in memory.
        test::TestEngine game;
        EXPECT_EQ(engine::preferences::GetInt("coins"), 7);
    });
}

void MountASmallDisk() {
    // The log can grow by roughly 1 MiB before the free space falls to the part kept for saves.
    const std::uintmax_t size = DebugLogSerializer::ROOM_FOR_SAVES + (1 << 20);
    // Private, as the game makes its folder.
    test::MountPrivately("none", test::DataFolder(), "tmpfs", 0, fmt::format("size={},mode=0700", size).c_str());
}

/// What is left free on the disk of this test's data folder.
std::uintmax_t RoomLeft() {
    struct statvfs disk {};
    EXPECT_EQ(statvfs(test::DataFolder().c_str(), &disk), 0);
    // Free blocks for ordinary users times the block size: 1280 blocks of 4096 bytes are 5242880
    // bytes, or 5 MiB. The cast comes first so that the product is computed in the wide type.
    return std::uintmax_t(disk.f_bavail) * disk.f_frsize;
}

TEST(LogOnASmallDisk, LeavesTheSavesTheirRoomWhenItsFileIsDeleted) {
    if (const std::string denied = test::PrivateMountDenial(); !denied.empty()) GTEST_SKIP() << denied;
    test::InNewProcess([] {
        MountASmallDisk();  // Throws should the mount fail, so that nothing is written on the temporary folder's disk.
        // Made after the mount, so that the engine's files lie on the small disk.
        test::TestEngine game;
        StartSerializer(game);
        game.Step();
        // As a player does who deletes the folder while the game runs: the file lives on, unseen, until it is closed.
        std::filesystem::remove(LogFile());
        // Follows the lowest point instead of the end. Closing a deleted file frees its space, so
        // a look after the run could find plenty of room even if the log had used up the saves'
        // share.
        std::uintmax_t leastRoom = RoomLeft();
        const std::string line(1000, 'x');
        for (int logged = 0; logged < 6000; ++logged) {
            engine::LogMessage(line);
            if (logged % 5 == 0) game.Step();
            leastRoom = std::min(leastRoom, RoomLeft());
        }
        // Allows the free space to dip 4096 bytes below the mark.
        EXPECT_GE(leastRoom, DebugLogSerializer::ROOM_FOR_SAVES - 4096);
        EXPECT_THAT(
            game.TakeWarnings(),
            ElementsAre(HasSubstr("stops: less than 4 MB is left free on its disk, which is kept for the saves")));
        game.TakeMessages();
        engine::preferences::SetInt("coins", 7);
        engine::preferences::Flush();
        EXPECT_FALSE(engine::preferences::Saves().failure);
    });
}

void LimitTheFileSize() {
    // Lowers the soft limit alone. It holds for each file by itself, so the log runs into it at 1
    // MiB while the much smaller store can still be written.
    const rlimit limit{1 << 20, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, LogOnAFullDisk,
    testing::Values(
        FullDisk{"small", true, MountASmallDisk,
                 "The log was cut here: less than 4 MB is left free on its disk, which is kept for the saves."},
        FullDisk{"limited", false, LimitTheFileSize,
                 "The log was cut here: it could not be written (File too large)."}));

}  // namespace
