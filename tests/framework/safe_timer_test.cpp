/*
 * Checks a timer that counts real seconds across frames, absences, adverts and restarts. The tests
 * drive a fake engine with steps of known length and with LeaveFor, then compare the timer with
 * the time that should have counted. The constructor takes an id, whether to start paused and
 * whether to pause during an advert; state stored under the id outlives the process.
 */
#include "framework/safe_timer.h"

#include "engine/core/time.h"
#include "services/app/app_open_close_events.h"
#include "support/hooked_engine.h"

namespace {

using VeltoEngine::SafeTimer;

// Exact in binary, so sums of it can be compared without a tolerance.
constexpr float QUARTER = 0.25f;

TEST(SafeTimer, CountsUnscaledFramesWhileRunningExceptTheFirstAfterAnOpen) {
    test::HookedEngine game;
    engine::time::SetScale(0);
    SafeTimer timer("t", false, false);
    // Gone before the first frame, so it must leave nothing behind for the steps to call.
    std::make_unique<SafeTimer>("destroyed at once", false, false).reset();
    game.Step(5, QUARTER);
    // Five frames of 0.25 give 1.0 because the first after an open is left out. Nothing is saved
    // until the game is left.
    EXPECT_EQ(std::pair(timer._pTimeSecs(), timer._pSavedTime()), std::pair(1.0f, 0.0f));

    game.LeaveFor(30);
    game.Step(1, QUARTER);
    EXPECT_EQ(std::pair(timer._pTimeSecs(), timer._pSavedTime()), std::pair(1.0f, 1.0f));

    timer.Pause();
    // A pause stops the counting of frames, not explicit additions: 1 + 2 stays 3 through the next
    // four frames.
    timer.AddTime(2);
    game.Step(4, QUARTER);
    EXPECT_EQ(timer._pTimeSpan().TotalSeconds(), 3);
    timer.ResetTime();
    EXPECT_TRUE(timer._pTimeSecs() == 0 && timer._pIsPaused());
}

TEST(SafeTimer, ALongFrameCountsWholeWhilePlayKeepsItsCap) {
    test::HookedEngine game;
    SafeTimer timer("t", false, false);
    // Uses up the uncounted first frame, so the rounds below measure whole ones.
    game.Step();
    for (const auto& [scale, frameSeconds] : {std::pair(0.0f, 0.5f), std::pair(1.0f, 0.5f), std::pair(1.0f, 4.0f)}) {
        engine::time::SetScale(scale);
        const float timed = timer._pTimeSecs();
        const double played = engine::time::SinceStart();
        game.Step(1, frameSeconds);
        EXPECT_FLOAT_EQ(timer._pTimeSecs() - timed, frameSeconds) << "at time scale " << scale;
        // Both frame lengths reach the cap, so game time advances by the scaled cap while the
        // timer takes the full 0.5 or 4 seconds.
        EXPECT_FLOAT_EQ(static_cast<float>(engine::time::SinceStart() - played),
                        scale * engine::time::MAX_FRAME_SECONDS);
    }
}

TEST(SafeTimer, TimeUnderAnAdGoesOnlyToRunningTimersThatWantIt) {
    test::HookedEngine game;
    const SafeTimer wanting("a", false, false), pausing("b", false, true), paused("c", true, false);
    // While this query answers true, time away counts as time under an advert.
    VeltoEngine::AppOpenCloseEvents::SetFullScreenAdQuery(game, [] { return true; });
    game.Step();
    game.LeaveFor(30);
    EXPECT_EQ(std::tuple(wanting._pTimeSecs(), pausing._pTimeSecs(), paused._pTimeSecs()),
              std::tuple(30.0f, 0.0f, 0.0f));
}

TEST(SafeTimer, AStoredPauseOutranksTheConstructorsAndIdsShareTheirSafeForm) {
    test::InNewProcess([] {
        test::HookedEngine game;
        // The pause is stored under the id's safe form, in which the space and the underscore are
        // the same. Two such ids therefore share one state.
        SafeTimer("level time", false, false).Pause();
    });
    test::HookedEngine game;
    EXPECT_TRUE(SafeTimer("level_time", false, false)._pIsPaused());
}

}  // namespace
