/*
 * Checks a store with a fixed number of log lines, which recycles its oldest line when full and
 * tells its listeners of lines added and removed. The tests compare the events a listener heard,
 * in order, with the lines that a walk over the store still finds.
 */
#include "debug/diagnostics/log_data.h"

#include <gmock/gmock.h>

#include "engine/core/object.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Notes what a store tells its listeners, with the text the line holds at that moment.
class Listener : public engine::Object {
public:
    // The handlers write into this object through its address, so it must stay in place while the
    // store logs.
    explicit Listener(LogData& store) {
        store._pOnLineAdded().Subscribe(
            this, [this](const LogData::ILine& line) { heard.push_back("+" + line._pFullMessage()); });
        store._pOnLineRemoved().Subscribe(
            this, [this](const LogData::ILine& line) { heard.push_back("-" + line._pFullMessage()); });
    }

    std::vector<std::string> heard;
};

std::vector<std::string> Messages(const LogData& store) {
    std::vector<std::string> messages;
    for (const LogData::ILine& line : store) messages.push_back(line._pFullMessage());
    return messages;
}

TEST(LogData, KeepsTheNewestLinesAndTellsOfEachOneRecycledBeforeItIsOverwritten) {
    LogData store(3, 100);
    Listener listener(store);
    for (int i = 1; i <= 5; ++i) store.OnLog(fmt::format("line {}", i), "trace", LogType::WARNING);
    EXPECT_THAT(Messages(store), ElementsAre("line 3", "line 4", "line 5"));
    EXPECT_THAT(listener.heard,
                ElementsAre("+line 1", "+line 2", "+line 3", "-line 1", "+line 4", "-line 2", "+line 5"));
    ASSERT_NE(store._pLastLine(), nullptr);
    EXPECT_EQ(store._pLastLine()->_pFullMessage(), "line 5");
    EXPECT_EQ(store._pLastLine()->_pStackTrace(), "trace");
    EXPECT_EQ(store._pLastLine()->_pLogType(), LogType::WARNING);

    listener.heard.clear();
    // A reset reports each line still held, oldest first, as if it were recycled.
    store.Reset();
    EXPECT_THAT(listener.heard, ElementsAre("-line 3", "-line 4", "-line 5"));
    EXPECT_EQ(store._pLastLine(), nullptr);
    EXPECT_THAT(Messages(store), IsEmpty());
}

TEST(LogData, ShortensThePartMessageInUtf16Units) {
    struct Case {
        int partLength;
        std::string message;
        std::string part;
    };
    // A length of zero or below gives an empty part. The emoji takes two units, so a length of 3
    // leaves room for one more letter. The full message is never shortened.
    const std::vector<Case> cases = {
        {5, "Hello, world", "Hello"},
        {5, "Hello", "Hello"},
        {0, "Hello", ""},
        {-3, "Hello", ""},
        {3, "h\u00E9llo", "h\u00E9l"},
        {3, "\U0001F600abc", "\U0001F600a"},
    };
    for (const Case& each : cases) {
        LogData store(1, each.partLength);
        store.OnLog(each.message, "", LogType::MESSAGE);
        EXPECT_EQ(store._pLastLine()->_pPartMessage(), each.part) << each.message;
        EXPECT_EQ(store._pLastLine()->_pFullMessage(), each.message);
    }
}

TEST(LogData, StoresNothingWhilePausedOrFilteredOut) {
    LogData store(4, 10);
    Listener listener(store);
    store._pIsLoggingPaused(true);
    store.OnLog("while paused", "", LogType::MESSAGE);
    // Lines logged during the pause are lost, not held back until logging resumes.
    store._pIsLoggingPaused(false);
    // The filter returns true for the lines to keep, so here plain messages are refused and the
    // exception passes.
    store._pLineFilter([](std::string_view, std::string_view, LogType type) { return type != LogType::MESSAGE; });
    store.OnLog("filtered out", "", LogType::MESSAGE);
    store.OnLog("kept", "", LogType::EXCEPTION);
    EXPECT_THAT(Messages(store), ElementsAre("kept"));
    EXPECT_THAT(listener.heard, ElementsAre("+kept"));
}

TEST(LogData, AStoreWithoutLinesTakesNothing) {
    // With no places there is no oldest line to recycle either, so the line must be dropped
    // without an event.
    LogData store(0, 10);
    Listener listener(store);
    store.OnLog("nowhere to go", "", LogType::ERROR);
    EXPECT_EQ(store._pLastLine(), nullptr);
    EXPECT_THAT(listener.heard, IsEmpty());
}

}  // namespace
