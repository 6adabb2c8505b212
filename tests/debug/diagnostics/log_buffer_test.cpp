/*
 * Checks a ring buffer that keeps log entries in a fixed block of cells, through its walk, its
 * text form and its replay into the engine log. The expected sizes follow from one layout: an
 * entry takes three cells for its type and length and one for each UTF-16 unit of text, and one
 * more cell marks the end. The 32 cells of the TEST size therefore hold a text of at most 28
 * units.
 */
#include "debug/diagnostics/log_buffer.h"

#include <deque>
#include <set>

#include "engine/core/time.h"
#include "engine/text/number_text.h"
#include "engine/text/unicode.h"
#include "support/test_engine.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Size = LogBuffer::EBufferSize;

constexpr const char* TOO_LONG = "[LogBuffer] message too long";

/// The texts of the entries, oldest first, warnings and errors marked.
std::vector<std::string> Entries(const LogBuffer& buffer) {
    std::vector<std::string> texts;
    // The walk takes one action for each kind of entry: plain, warning and error. All three append
    // to the same list, which keeps the order across kinds.
    buffer.ForEachEntry([&](const std::string& text) { texts.push_back(text); },
                        [&](const std::string& text) { texts.push_back("W:" + text); },
                        [&](const std::string& text) { texts.push_back("E:" + text); });
    return texts;
}

TEST(LogBuffer, KeepsATextThatFillsTheBufferExactlyAndRefusesOneMore) {
    test::TestEngine game;
    struct Case {
        Size size;
        std::string message;
        bool isKept;
    };
    const std::string emoji = "\U0001F600";  // Two UTF-16 units.
    // The limit counts UTF-16 units, not bytes or characters. Fourteen emoji make 28 units and fit
    // although they take 56 bytes in UTF-8, while 27 letters and one emoji make 29 and are
    // refused. The ZERO size refuses even an empty text.
    const std::vector<Case> cases = {
        {Size::ZERO, "", false},
        {Size::ZERO, "a", false},
        {Size::TEST, std::string(28, 'x'), true},
        {Size::TEST, std::string(29, 'x'), false},
        {Size::TEST,
         [&] {
             std::string text;
             for (int i = 0; i < 14; ++i) text += emoji;
             return text;
         }(),
         true},
        {Size::TEST, std::string(27, 'x') + emoji, false},
        {Size::TEST, std::string(28, 'x') + "\u00E9", false},
    };
    for (const Case& each : cases) {
        LogBuffer buffer(each.size, false);
        // This entry shows what a refusal does to the others. With the ZERO size it is refused
        // itself, hence two errors there.
        buffer.Log("kept before");
        buffer.LogWarning(each.message);
        const std::vector<std::string> errors = game.TakeErrors();
        if (each.size == Size::ZERO) {
            EXPECT_THAT(errors, ElementsAre(TOO_LONG, TOO_LONG)) << each.message;
        } else if (!each.isKept) {
            // A refused entry leaves the others in place.
            EXPECT_THAT(Entries(buffer), ElementsAre("kept before")) << each.message;
            EXPECT_THAT(errors, ElementsAre(TOO_LONG)) << each.message;
        } else {
            // A text of 28 units needs the whole block, so the earlier entry has been dropped.
            EXPECT_THAT(Entries(buffer), ElementsAre("W:" + each.message)) << each.message;
            EXPECT_THAT(errors, IsEmpty());
        }
    }
}

TEST(LogBuffer, DropsTheOldestEntriesUntilANewOneFits) {
    LogBuffer buffer(Size::TEST, false);
    buffer.Log("first 10ch");
    buffer.LogWarning("secnd 10ch");
    buffer.LogError("third 10ch");
    // Each entry takes 3 + 10 = 13 cells. Two and the end marker make 27, a third would make 40,
    // so the first is dropped and 27 are in use again.
    EXPECT_THAT(Entries(buffer), ElementsAre("W:secnd 10ch", "E:third 10ch"));
}

/// Whatever the lengths, and so wherever an entry wraps from the end of the block to its start (between the
/// length's two units too), the buffer holds the newest entries that fit, whole.
TEST(LogBuffer, ReadsBackEveryEntryWholeWhereverItWraps) {
    constexpr int CELLS = 32;
    constexpr int HEADER = 3;
    LogBuffer buffer(Size::TEST, false);
    std::deque<std::string> expected;
    int used = 1;  // The end marker.
    int writeAt = 0;
    // Which cell of an entry fell on the block's last one: type, high length, low length, or text.
    std::set<int> lastCellHolds;
    for (int i = 0; i < 300; ++i) {
        // As 7 and 29 share no factor, any 29 entries in a row take every length from 0 to 28
        // once.
        const int length = (i * 7) % 29;
        // The offset within this entry of the cell that lands on the block's last one. Writing
        // from cell 30 gives 1, so the high length ends the block and the low length opens it
        // again.
        const int lastCell = CELLS - 1 - writeAt;
        // Only an entry that reaches the last cell counts, and every text cell is noted as 3.
        if (lastCell < HEADER + length) lastCellHolds.insert(std::min(lastCell, HEADER));
        writeAt = (writeAt + HEADER + length) % CELLS;
        std::string message(static_cast<std::size_t>(length), static_cast<char>('a' + i % 26));
        // The running number tells entries apart, so a stale or swapped one is noticed.
        if (length > 2) message.replace(0, 3, fmt::format("{:03}", i % 1000));
        buffer.Log(message);
        expected.push_back(message);
        used += length + HEADER;
        // Repeats the buffer's rule on the model. The newest entry takes at most 31 cells and fits
        // beside the end marker, so the queue is never emptied here.
        while (used > CELLS) {
            used -= static_cast<int>(expected.front().size()) + HEADER;
            expected.pop_front();
        }
        ASSERT_EQ(Entries(buffer), std::vector<std::string>(expected.begin(), expected.end())) << "after entry " << i;
    }
    // Proves that the lengths above really brought the block's end to each of the four places.
    EXPECT_THAT(lastCellHolds, ElementsAre(0, 1, 2, 3));
}

TEST(LogBuffer, TimeStampsOpenEachTextAndCountTowardsItsLength) {
    test::TestEngine game;
    // Moves the clock on before the stamp is built.
    game.Step(30);
    const std::string stamp = "@" + engine::ToText(static_cast<float>(engine::time::RealSinceStart())) + ": ";
    LogBuffer buffer(Size::TEST, true);
    // The stamp uses up part of the 28 units: one of 6 units would leave 22 for the text.
    const std::string longest(28 - stamp.size(), 'x');
    buffer.Log(longest);
    buffer.Log(longest + "x");
    EXPECT_THAT(game.TakeErrors(), ElementsAre(TOO_LONG));

    LogBuffer roomy(Size::_1K, true);
    roomy.LogError("boom");
    // The step gives the second entry a later stamp, while the first must keep the time at which
    // it was logged.
    game.Step();
    roomy.Log("later");
    const std::string later = "@" + engine::ToText(static_cast<float>(engine::time::RealSinceStart())) + ": later";
    EXPECT_THAT(Entries(buffer), ElementsAre(stamp + longest));
    EXPECT_THAT(Entries(roomy), ElementsAre("E:" + stamp + "boom", later));
}

TEST(LogBuffer, WritesItselfAsLinesAndReplaysIntoTheEngineLog) {
    test::TestEngine game;
    LogBuffer buffer(Size::_1K, false);
    EXPECT_EQ(buffer.ToString(), "");
    buffer.Log("all well");
    buffer.LogWarning("running low");
    buffer.LogError("ran out");
    EXPECT_EQ(buffer.ToString(), "all well\nWARN: running low\nERROR: ran out\n");

    game.TakeMessages();
    // With false the entries stay, so the second dump finds them again. With true they are removed
    // after the replay.
    buffer.DumpToEngineLog("[Old] ", false);
    buffer.DumpToEngineLog("", true);
    EXPECT_THAT(game.TakeMessages(), ElementsAre("[Old] all well", "all well"));
    EXPECT_THAT(game.TakeWarnings(), ElementsAre("[Old] running low", "running low"));
    EXPECT_THAT(game.TakeErrors(), ElementsAre("[Old] ran out", "ran out"));
    EXPECT_THAT(Entries(buffer), IsEmpty());
    EXPECT_EQ(buffer.ToString(), "");

    buffer.Log("after the dump");
    buffer.Clear();
    buffer.Log("after clearing");
    EXPECT_THAT(Entries(buffer), ElementsAre("after clearing"));
}

/// An owner that feeds the buffer from the engine's log may dump it into that same log.
TEST(LogBuffer, AWalkIsNotDisturbedByEntriesThatItsActionsAdd) {
    LogBuffer buffer(Size::TEST, false);
    buffer.Log("one 9char");
    buffer.Log("two 9char");
    std::vector<std::string> seen;
    buffer.ForEachEntry(
        [&](const std::string& text) {
            seen.push_back(text);
            // Each entry takes 12 cells, so two and the end marker use 25 and a third does not
            // fit. Every call here thus pushes out an old entry during the walk, yet the walk must
            // still show both old ones and none of the new.
            buffer.Log("new 9char");
        },
        nullptr, nullptr);
    EXPECT_THAT(seen, ElementsAre("one 9char", "two 9char"));
    EXPECT_THAT(Entries(buffer), ElementsAre("new 9char", "new 9char"));
}

}  // namespace
