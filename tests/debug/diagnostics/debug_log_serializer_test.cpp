#include "debug/diagnostics/debug_log_serializer.h"

#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "support/test_engine.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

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
    return message + CRLF + CRLF;
}

class LogSerializer : public testing::Test {
protected:
    DebugLogSerializer& Start() {
        engine::SceneObject& object = game.Spawn("components: {DebugLogSerializer: }");
        EXPECT_THAT(game.TakeMessages(), ElementsAre("[DebugLogSerializer] Log file path: " + LogFile().string()));
        EXPECT_EQ(DebugLogSerializer::_pLogFilePath(), LogFile().string());
        return *object.GetComponent<DebugLogSerializer>();
    }

    test::TestEngine game;
};

TEST_F(LogSerializer, WritesEachLineAsARecordWithTheSecondLineOfItsStackTrace) {
    engine::files::Write(LogFile(), "from an earlier run");
    DebugLogSerializer& serializer = Start();
    engine::LogMessage("plain");
    engine::LogWarning("two\nlines");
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
    event.Raise();
    EXPECT_THAT(game.TakeErrors(), ElementsAre("a plain error", HasSubstr("boom")));
    const std::string afterException = ReadLog();
    EXPECT_THAT(afterException, HasSubstr(Record("a plain error") + "Exception"));
    EXPECT_THAT(afterException, EndsWith("boom" + Record("") + Record("Exception detected! Flushing log file!")));

    engine::LogMessage("going away");
    game->SetFocus(false);
    EXPECT_EQ(ReadLog(), afterException + Record("going away") + Record("Application was paused!"));
    game->SetFocus(true);
}

TEST_F(LogSerializer, QuittingClosesTheFileWithOneLastRecord) {
    Start();
    engine::LogMessage("the last words");
    game->Quit();
    engine::LogMessage("after the end");
    EXPECT_EQ(ReadLog(), Record("the last words") + Record("External Message Handler destroyed [OnQuit]"));
}

TEST_F(LogSerializer, RemovingTheSerializerClosesTheFileToo) {
    DebugLogSerializer& serializer = Start();
    engine::Destroy(serializer);
    game.Step();
    engine::LogMessage("after the end");
    game.Step();
    EXPECT_EQ(ReadLog(), Record("External Message Handler destroyed [OnRemove]"));
}

TEST_F(LogSerializer, WritesNothingWhenTheFileCannotBeMade) {
    std::filesystem::create_directory(LogFile());
    game.Spawn("components: {DebugLogSerializer: }");
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre("[DebugLogSerializer] Cannot create the log file " + LogFile().string()));
    engine::LogMessage("nowhere to go");
    game.Step();
    game->SetFocus(false);
    game->Quit();
    EXPECT_TRUE(engine::files::FolderExists(LogFile()));
    EXPECT_THAT(game.TakeErrors(), Not(testing::Contains(HasSubstr("Exception"))));
}

}  // namespace
