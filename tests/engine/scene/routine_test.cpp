/*
 * Drives routines, sequences and timed calls through a TestEngine and checks what ran, in which
 * order and on which frame. Note adds its text and the current frame count to a shared trace,
 * which the tests then compare. Step counts frames, while Run takes seconds, at 60 frames to the
 * second.
 */
#include "engine/core/time.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

// The tests compare it as a whole, so each counts on finding it empty.
std::vector<std::string> trace;

void Note(std::string_view what) {
    trace.push_back(fmt::format("{}@{}", what, time::FrameCount()));
}

Routine NoteAfter(Wait wait, std::string what) {
    co_await std::move(wait);
    Note(what);
}

/// Does something from inside a routine, and then tries to carry on.
Routine Do(std::function<void()> action) {
    co_await NextFrame();
    action();
    Note("step finished");
    co_await NextFrame();
    Note("carried on");
}

class Routines : public testing::Test {
protected:
    test::TestEngine game;
    Ref<Component> owner = SceneObject::Create("Owner").AddComponent<Component>();
};

TEST_F(Routines, ResumeInTheFramesOrder) {
    owner->CallAfter("Call", 0, [] { Note("call"); });
    owner->StartRoutine(NoteAfter(EndOfFrame(), "end"));
    owner->StartRoutine(NoteAfter(Seconds(0), "zero"));
    owner->StartRoutine(NoteAfter(Seconds(1), "second"));
    owner->StartRoutine(NoteAfter(NextFrame(), "next"));
    owner->StartRoutine(NoteAfter(Until([] { return time::FrameCount() == 7; }), "until"));
    // Disabling the component stops neither its routines nor its timed calls: all six entries
    // below still come.
    owner->SetEnabled(false);
    game.Run(2);
    EXPECT_THAT(trace, ElementsAre("next@1", "zero@1", "call@1", "end@1", "until@7", "second@60"));
}

TEST_F(Routines, WaitsInGameTimeHoldAtTimeScaleZero) {
    time::SetScale(0);
    owner->StartRoutine(NoteAfter(Seconds(0.5f), "game"));
    game.Run(1);
    EXPECT_THAT(trace, testing::IsEmpty());
}

TEST_F(Routines, AwaitEachOtherWithoutLosingAFrame) {
    // The owner comes in as a parameter because the coroutine's frame keeps its parameters, while
    // a capture would die with the temporary lambda at the end of this statement.
    owner->StartRoutine([](Ref<Component> self) -> Routine {
        co_await NoteAfter(NextFrame(), "nested");
        // Started on frame 1, its wait ends on frame 2, and the outer routine goes on within that
        // same frame.
        co_await self->StartRoutine(NoteAfter(NextFrame(), "started"));
        Note("outer");
    }(owner));
    game.Step(3);
    EXPECT_THAT(trace, ElementsAre("nested@1", "started@2", "outer@2"));
}

TEST_F(Routines, FinishTheStepInWhichTheyEndTheirOwnLife) {
    test::WriteContent("scenes/Next", "objects: []");
    const std::function<void()> endings[] = {
        [&] { owner->StopAllRoutines(); },
        [&] { owner->Owner().SetActive(false); },
        [&] { Destroy(owner->Owner()); },
        [] { LoadScene("Next"); },
    };
    for (const auto& ending : endings) {
        // A fresh owner each time, since the last ending may have deactivated or destroyed it; the
        // endings capture by reference and so see the new one.
        owner = SceneObject::Create("Owner").AddComponent<Component>();
        const RoutineHandle routine = owner->StartRoutine(Do(ending));
        game.Step(3);
        EXPECT_TRUE(routine.IsDone());
        EXPECT_THAT(std::exchange(trace, {}), ElementsAre(HasSubstr("step finished")));
    }
}

TEST_F(Routines, AnExceptionEndsTheWholeStackWithOneError) {
    owner->StartRoutine([]() -> Routine {
        co_await Do([] { throw std::runtime_error("snapped"); });
        Note("outer");
    }());
    game.Step(3);
    EXPECT_THAT(trace, testing::IsEmpty());
    EXPECT_THAT(game.TakeErrors(), ElementsAre("Exception in Owner (Component): snapped"));
}

Sequence LoadAndLookBack(Ref<Component> starter) {
    Note("began");
    co_await LoadSceneAsync("Next");
    // The starter is tested only once the load is over, when the old scene has taken it along.
    co_await NoteAfter(NextFrame(), starter ? "starter lives" : "starter gone");
}

TEST_F(Routines, ASequenceOutlivesItsStarterAndTheScene) {
    test::WriteContent("scenes/Next", "objects: [{name: Arrival}]");
    const Sequence sequence = LoadAndLookBack(owner);
    EXPECT_THAT(trace, ElementsAre("began@0"));
    ASSERT_TRUE(game.RunUntil([&] { return sequence.IsDone(); }));
    EXPECT_THAT(trace.back(), HasSubstr("starter gone"));
    EXPECT_TRUE(FindByName("Arrival"));
}

TEST_F(Routines, TimedCallsSurviveDeactivationAndAreCancelledByName) {
    owner->CallAfter("Dropped", 0.1f, [] { Note("dropped"); });
    owner->CallAfter("Dropped", 0.2f, [] { Note("dropped"); });
    owner->CallRepeating("Tick", 0.5f, 1, [] { Note("tick"); });
    owner->CancelCalls("Dropped");
    owner->StopAllRoutines();
    owner->Owner().SetActive(false);
    // Two seconds is frame 120: the ticks fall on 30 and 90, and the one due on 150 never comes.
    Destroy(owner->Owner(), 2);
    game.Run(4);
    EXPECT_THAT(trace, ElementsAre("tick@30", "tick@90"));
}

}  // namespace
