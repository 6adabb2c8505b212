/*
 * Drives the frame rate tracker, its display and the main profiler with a test engine that steps
 * frames of a chosen length, so the expected rates follow from that length. The tracker is checked
 * after each frame, and the display through the text it holds before and after its first
 * measurement. The profiler is checked through its log messages and its dump, while disabled and
 * while enabled, and across a scene load.
 */
#include "debug/diagnostics/debug_fps_display.h"
#include "debug/diagnostics/debug_profiler_base.h"
#include "debug/diagnostics/frame_rate_tracker.h"
#include "engine/math/scalar.h"
#include "engine/scene/scene.h"
#include "support/test_engine.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using VeltoEngine::FrameRateTracker;
using VeltoEngine::MainProfiler;

TEST(FrameRateTracker, CountsTheFramesOfEachPeriodOverItsLength) {
    test::TestEngine game;
    struct Case {
        float period;
        float frameSeconds;
    };
    constexpr float FRAME = test::TestEngine::FRAME;
    // A period of zero or below must fall back to the default one. The last case doubles the frame
    // length, which halves the expected rate.
    for (const Case& each :
         std::vector<Case>{{0.5f, FRAME}, {0.25f, FRAME}, {0, FRAME}, {-1, FRAME}, {0.5f, 2 * FRAME}}) {
        const float period = each.period > 0 ? each.period : FrameRateTracker::MEASURE_PERIOD_DEFAULT;
        const float framesPerSecond = 1 / each.frameSeconds;
        FrameRateTracker tracker(each.period);
        tracker.Reset();
        int firstMeasuredFrame = 0;
        // Covers two seconds of frames. With a period of 0.5 that makes about four measurements,
        // so later ones are checked as well as the first.
        for (int frame = 1; frame <= engine::RoundToInt(2 / each.frameSeconds); ++frame) {
            game.Step(1, each.frameSeconds);
            tracker.Tick();
            // Zero stands for "not measured yet", so it may appear only before the first measured
            // frame.
            if (tracker._pCurrentFps() == 0) {
                ASSERT_EQ(firstMeasuredFrame, 0) << "a measurement is never 0";
                continue;
            }
            if (firstMeasuredFrame == 0) firstMeasuredFrame = frame;
            // The frame that ends a period may come just after it, and counts too.
            EXPECT_NEAR(tracker._pCurrentFps(), framesPerSecond, 1.1f / period) << each.period << " at " << frame;
        }
        // The first measurement must come when one period has passed, give or take one and a half
        // frames, and not earlier from a partly counted period.
        EXPECT_NEAR(static_cast<float>(firstMeasuredFrame) * each.frameSeconds, period, 1.5f * each.frameSeconds)
            << each.period;
        tracker.Reset();
        EXPECT_EQ(tracker._pCurrentFps(), 0);
    }
}

TEST(DebugFPSDisplay, ShowsTheRateWithItsDecimals) {
    test::TestEngine game;
    struct Case {
        int decimals;
        std::string before;
        std::string pattern;
    };
    // The second value is the text before any measurement, when the rate is still 0 but already
    // has its decimals.
    for (const Case& each : std::vector<Case>{{0, "0", "^6[0-2]$"}, {2, "0.00", "^6[0-2]\\.00$"}}) {
        // Doubled braces are literal ones to fmt, so two decimals give "components:
        // {DebugFPSDisplay: {decimalPlaces: 2}}".
        const auto display =
            game.Spawn(fmt::format("components: {{DebugFPSDisplay: {{decimalPlaces: {}}}}}", each.decimals))
                .GetComponent<DebugFPSDisplay>();
        EXPECT_EQ(display->_pCurrentFpsString(), each.before);
        game.Run(0.6f);
        EXPECT_THAT(display->_pCurrentFpsString(), MatchesRegex(each.pattern));
    }
}

TEST(DebugFPSDisplay, WritesIntoItsTextAndShowsItsInterfaceOnlyWhileActive) {
    test::TestEngine game;
    struct Case {
        std::string type;
        std::string field;
        bool isOnInterface;
    };
    // The display type selects which field holds the text. For TEXT_3D the interface root stays
    // switched off even while the display is active.
    for (const Case& each :
         std::vector<Case>{{"UITEXT", "uiText", true}, {"TEXT_UI", "textUi", true}, {"TEXT_3D", "text3D", false}}) {
        // The readout serves both as the text written to and as the interface root, so its own
        // active flag shows what the display does with that root.
        engine::SceneObject& root = game.Spawn(fmt::format(R"(
components: {{Canvas: }}
children:
  - {{name: Readout, components: {{Text: {{text: unset}}}}}}
  - name: Display
    components: {{DebugFPSDisplay: {{displayType: {}, {}: ../Readout, uiRoot: ../Readout}}}}
)",
                                                           each.type, each.field));
        // Inactive objects are included because in the TEXT_3D case the readout is already
        // switched off here.
        const auto text = root.GetComponentInChildren<engine::Text>(engine::Inactive::INCLUDE);
        engine::SceneObject& display = root.GetComponentInChildren<DebugFPSDisplay>()->Owner();
        EXPECT_EQ(text->Owner().IsActiveSelf(), each.isOnInterface) << each.type;
        EXPECT_EQ(text->GetText(), "0 FPS") << each.type;
        game.Run(0.6f);
        EXPECT_THAT(text->GetText(), MatchesRegex("^6[0-2] FPS$")) << each.type;

        display.SetActive(false);
        EXPECT_FALSE(text->Owner().IsActiveSelf()) << each.type;
        display.SetActive(true);
        EXPECT_EQ(text->Owner().IsActiveSelf(), each.isOnInterface) << each.type;
        // Switching the display on again discards the old rate, so the text returns to zero until
        // a new period has been measured.
        EXPECT_EQ(text->GetText(), "0 FPS") << "a new measurement, for " << each.type;
    }
}

TEST(MainProfiler, IsMadeDisabledOnFirstUseAndLastsAcrossSceneLoads) {
    test::TestEngine game;
    const engine::Ref<MainProfiler> profiler = MainProfiler::_pInstance();
    EXPECT_EQ(MainProfiler::_pInstance(), profiler);
    EXPECT_EQ(profiler->Owner().Path(), "VeltoEngine::MainProfiler");
    EXPECT_FALSE(profiler->_pIsEnabled());
    EXPECT_TRUE(profiler->_pIsShowAccumulated());

    // Empties the collected messages, so that the check below sees only what the disabled sections
    // might log.
    game.TakeMessages();
    profiler->BeginSection("While disabled");
    profiler->EndSection(true);
    game.Step();
    EXPECT_THAT(game.TakeMessages(), IsEmpty());
    EXPECT_EQ(profiler->Dump(), "");

    test::WriteContent("scenes/Yard", "objects: [{name: Shed}]");
    ASSERT_TRUE(engine::LoadScene("Yard"));
    // The scene load replaces the scene's objects, yet the same profiler must still be returned.
    EXPECT_EQ(MainProfiler::_pInstance(), profiler);
    profiler->_pIsEnabled(true);
    game.Step(2);
    // Between two drawings, the tree of the frame to come.
    EXPECT_EQ(profiler->Dump(), "root:0.00ms\n");
    profiler->BeginSection("Work");
    profiler->SetInt("items", 2);
    profiler->EndSection(true);
    // A section ended with true is logged at once, without a step, its values indented below it.
    // The time is really measured, so any number with two decimals passes.
    EXPECT_THAT(game.TakeMessages(), ElementsAre(MatchesRegex("^Work:[0-9]+\\.[0-9][0-9]ms$"), "  items:2"));
    profiler->_pIsShowAccumulated(false);
    EXPECT_FALSE(profiler->_pIsShowAccumulated());
    // The next frame starts a fresh tree, so the finished section is gone from the dump.
    game.Step();
    EXPECT_EQ(profiler->Dump(), "root:0.00ms\n");

    profiler->_pIsEnabled(false);
    profiler->BeginSection("Disabled again");
    profiler->EndSection(true);
    EXPECT_THAT(game.TakeMessages(), IsEmpty());
}

}  // namespace
