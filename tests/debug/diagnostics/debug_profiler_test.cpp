/*
 * Checks a section profiler through the text it dumps, on a clock that the tests move by hand so
 * that each time is exact. Reset opens the root, sections then nest under whichever one is open,
 * and FinalizeFrame closes the root before the dump is read. A section's time is added when it
 * ends, so one left open shows none. The later tests shrink the pool of sections to three or none
 * to see what is left out.
 */
#include "debug/diagnostics/debug_profiler.h"

#include "support/test_engine.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A profiler on a clock that moves only when told, in milliseconds.
class Profiler : public testing::Test {
protected:
    // The clock reads `now` through `this`, so `now` must be declared before the profiler and be
    // set by the time it is used.
    explicit Profiler(int maxSections = 128) : profiler(maxSections, [this] { return now; }) { profiler.Reset(); }

    // The clock counts in seconds: Wait(1) moves it by 0.001.
    void Wait(double milliseconds) { now += milliseconds / 1000; }

    /// Closes the frame and returns the dump.
    std::string Frame() {
        profiler.FinalizeFrame();
        return profiler.Dump();
    }

    test::TestEngine game;
    double now = 10;
    DebugProfiler profiler;
};

TEST_F(Profiler, DumpsTheTreeWithSplitPartsAndCounters) {
    Wait(1);
    profiler.BeginSection("U", "A");
    Wait(2);
    // Ends part A and starts P at the same moment, so the counters set from here on belong to P.
    profiler.SplitSection("P");
    profiler.SetInt("c", 12);
    profiler.Increment("hits");
    profiler.Increment("hits");
    Wait(3.5);
    profiler.EndSection();
    Wait(0.25);
    // The root has 1 + 2 + 3.5 + 0.25 = 6.75 ms. U leaves out the waits before and after it and
    // has 5.5.
    EXPECT_EQ(Frame(),
              "root:6.75ms\n"
              "  U:5.50ms\n"
              "    A:2.00ms\n"
              "    P:3.50ms\n"
              "      c:12\n"
              "      hits:2\n");
}

TEST_F(Profiler, ASectionTakenUpAgainSumsItsRunsAndKeepsOnlyItsLastCounters) {
    profiler.BeginSection("A");
    profiler.SetInt("first", 1);
    Wait(2);
    profiler.EndSection();
    // Finds the earlier A under the same parent and goes on with it, adding 3 ms to its 2. The
    // counters start afresh, so "first" is gone.
    profiler.BeginSection("A");
    profiler.SetInt("second", 2);
    Wait(3);
    profiler.EndSection();
    EXPECT_EQ(Frame(),
              "root:5.00ms\n"
              "  A:5.00ms\n"
              "    second:2\n");
    // Now A shows its last run alone, 3 ms instead of 5.
    profiler.IsShowAccumulated(false);
    EXPECT_EQ(profiler.Dump(),
              "root:5.00ms\n"
              "  A:3.00ms\n"
              "    second:2\n");
}

TEST_F(Profiler, ASectionOpenedInsideOneOfTheSameNameIsItsChild) {
    profiler.BeginSection("A");
    // The name is looked up among the children of the open section, not against that section
    // itself.
    profiler.BeginSection("A");
    Wait(1);
    profiler.EndSection();
    profiler.EndSection();
    EXPECT_EQ(Frame(),
              "root:1.00ms\n"
              "  A:1.00ms\n"
              "    A:1.00ms\n");
}

TEST_F(Profiler, SplitsOnlyASplitPartAndEndsItWithItsSection) {
    profiler.BeginSection("Whole");
    // Whole was begun without a part, so there is nothing to split and the call is ignored.
    profiler.SplitSection("Ignored");
    Wait(1);
    profiler.EndSection();
    profiler.BeginSection("Parted", "One");
    Wait(1);
    profiler.SplitSection("Two");
    Wait(1);
    // One end closes both the part Two and its section.
    profiler.EndSection();
    EXPECT_EQ(Frame(),
              "root:3.00ms\n"
              "  Whole:1.00ms\n"
              "  Parted:2.00ms\n"
              "    One:1.00ms\n"
              "    Two:1.00ms\n");
}

TEST_F(Profiler, ASectionLeftOpenAtTheFrameEndIsReportedAndTheRootShowsNoTime) {
    profiler.BeginSection("Unclosed");
    Wait(4);
    // The frame ends with Unclosed still on top, so neither it nor the root gets closed, and the 4
    // ms show nowhere.
    EXPECT_EQ(Frame(),
              "root:0.00ms\n"
              "  Unclosed:0.00ms\n");
    EXPECT_THAT(game.TakeWarnings(), ElementsAre("[DebugProfiler] Finalize error"));
    profiler.Reset();
    Wait(1);
    EXPECT_EQ(Frame(), "root:1.00ms\n");
}

TEST_F(Profiler, EndingASectionCanLogItsDump) {
    profiler.BeginSection("Outer");
    profiler.BeginSection("Inner");
    profiler.SetInt("n", 3);
    Wait(1.5);
    game.TakeMessages();
    // Logs one message for each line of the dump, indented from Inner and not from its depth in
    // the tree.
    profiler.EndSection(true);
    profiler.EndSection();
    EXPECT_THAT(game.TakeMessages(), ElementsAre("Inner:1.50ms", "  n:3"));
}

TEST_F(Profiler, DoesNothingWithoutAnOpenSection) {
    DebugProfiler idle(8, [this] { return now; });
    // Without a Reset there is no root, and the first section takes its place at the top of the
    // dump.
    idle.BeginSection("before any reset");
    idle.EndSection();
    idle.FinalizeFrame();
    // From here on no section is open, and each call must pass without effect or warning.
    idle.EndSection();
    idle.SetInt("n", 1);
    idle.SplitSection("x");
    EXPECT_EQ(idle.Dump(), "before any reset:0.00ms\n");
    EXPECT_EQ(DebugProfiler(8).Dump(), "");
    EXPECT_THAT(game.TakeWarnings(), IsEmpty());
}

/// Room for the root and two sections.
class FullProfiler : public Profiler {
protected:
    FullProfiler() : Profiler(3) {}
};

// Root, A and B use up the three places. Each begin inside C is left out too and must be matched
// by its own end, or a later end would close the wrong section. The waits still count for the open
// ones: 3 ms for B, 4 for A and 5 for the root.
TEST_F(FullProfiler, ABeginThatFindsThePoolEmptyLeavesOutItselfAndAllUpToItsEnd) {
    profiler.BeginSection("A");
    profiler.BeginSection("B");
    Wait(1);
    profiler.BeginSection("C", "C1");  // No room: left out with all up to its end.
    profiler.SplitSection("C2");
    profiler.BeginSection("B");
    // The inner B is not recorded, so the counter lands on the section still open, the outer B.
    profiler.SetInt("in B", 1);
    profiler.EndSection();
    Wait(1);
    profiler.EndSection();
    Wait(1);
    profiler.EndSection();  // B's.
    Wait(1);
    profiler.EndSection();  // A's.
    Wait(1);
    EXPECT_EQ(Frame(),
              "root:5.00ms\n"
              "  A:4.00ms\n"
              "    B:3.00ms\n"
              "      in B:1\n");
    EXPECT_THAT(game.TakeWarnings(), IsEmpty());
}

TEST_F(FullProfiler, ASplitPartThatFindsNoRoomLeavesItsSectionWhole) {
    profiler.BeginSection("A");
    // B takes the last place and B1 finds none, so B runs on undivided and the split below is
    // ignored.
    profiler.BeginSection("B", "B1");
    Wait(1);
    profiler.SplitSection("B2");
    Wait(1);
    profiler.EndSection();
    profiler.EndSection();
    EXPECT_EQ(Frame(),
              "root:2.00ms\n"
              "  A:2.00ms\n"
              "    B:2.00ms\n");
    EXPECT_THAT(game.TakeWarnings(), IsEmpty());
}

TEST_F(FullProfiler, ABeginLeftOutThatIsNeverEndedIsReportedAtTheFrameEnd) {
    profiler.BeginSection("A");
    profiler.EndSection();
    profiler.BeginSection("B");
    profiler.EndSection();
    Wait(1);
    // A and B have ended but keep their places. The unmatched begin counts as open even though it
    // was left out, so the root is not closed and shows 0.00.
    profiler.BeginSection("No room");
    EXPECT_EQ(Frame(),
              "root:0.00ms\n"
              "  A:0.00ms\n"
              "  B:0.00ms\n");
    EXPECT_THAT(game.TakeWarnings(), ElementsAre("[DebugProfiler] Finalize error"));
}

TEST_F(FullProfiler, AResetForgetsTheBeginsLeftOut) {
    profiler.BeginSection("A");
    profiler.BeginSection("B");
    profiler.BeginSection("Lost");
    // Frees the places and forgets the begin still waiting for its end. Otherwise the end below
    // would be taken as that of "Lost" and leave Fresh open.
    profiler.Reset();
    profiler.BeginSection("Fresh");
    Wait(1);
    profiler.EndSection();
    EXPECT_EQ(Frame(),
              "root:1.00ms\n"
              "  Fresh:1.00ms\n");
    EXPECT_THAT(game.TakeWarnings(), IsEmpty());
}

TEST(ProfilerWithoutSections, RecordsNothingAndNeverCloses) {
    test::TestEngine game;
    // There is no room even for the root, so begins, ends and requests to log a dump all come to
    // nothing.
    DebugProfiler profiler(0);
    profiler.Reset();
    profiler.BeginSection("A");
    profiler.EndSection(true);
    profiler.EndSection(true);
    profiler.FinalizeFrame();
    EXPECT_EQ(profiler.Dump(), "");
    EXPECT_THAT(game.TakeMessages(), IsEmpty());
}

}  // namespace
