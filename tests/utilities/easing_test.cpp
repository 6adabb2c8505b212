/*
 * Pins the easing curves at sample times, then the value helpers built on them. CalculateTime
 * gives the bare curve, Ease carries it onto a start and an end value, and Wave runs it out and
 * back for a number of cycles with an optional fade. The checks hold no shared state, so they can
 * run in any order.
 */
#include "utilities/easing.h"

#include <gtest/gtest.h>

namespace {

using namespace Easing;

TEST(Easing, EveryCurveRunsFromZeroToOneAlongItsShape) {
    struct Shape {
        EaseType curve;
        float atThreeTenths, atEightTenths;
    };
    // Samples are taken at 0.6 and 1.6 of a duration of 2, which is 0.3 and 0.8 of the way.
    // EaseIn, for example, gives 0.3 * 0.3 = 0.09. The last row is a value outside the enum, which
    // has to behave like Linear.
    const Shape shapes[] = {
        {EaseType::Linear, 0.30000f, 0.80000f},
        {EaseType::EaseIn, 0.09000f, 0.64000f},
        {EaseType::EaseOut, 0.51000f, 0.96000f},
        {EaseType::EaseInOut, 0.18000f, 0.92000f},
        {EaseType::EaseInSine, 0.10899f, 0.69098f},
        {EaseType::EaseOutSine, 0.45399f, 0.95106f},
        {EaseType::EaseInOutSine, 0.20611f, 0.90451f},
        {EaseType::EaseInExpo, 0.00781f, 0.25000f},
        {EaseType::EaseOutExpo, 0.87500f, 0.99609f},
        {EaseType::EaseInOutExpo, 0.03125f, 0.99219f},
        {EaseType::EaseInCircle, 0.04606f, 0.40000f},
        {EaseType::EaseOutCircle, 0.71414f, 0.97980f},
        {EaseType::EaseInOutCircle, 0.10000f, 0.95826f},
        {EaseType::EaseInElastic, -0.00391f, -0.12500f},
        {EaseType::EaseOutElastic, 0.87500f, 1.00195f},
        {EaseType::EaseInOutElastic, 0.02394f, 1.00391f},
        {EaseType::EaseInBack, -0.08020f, 0.29420f},
        {EaseType::EaseOutBack, 0.90713f, 1.04645f},
        {EaseType::EaseInOutBack, -0.07883f, 1.09256f},
        {EaseType::EaseInBounce, 0.06938f, 0.69750f},
        {EaseType::EaseOutBounce, 0.68062f, 0.94000f},
        {EaseType::EaseInOutBounce, 0.04500f, 0.88625f},
        {EaseType(99), 0.3f, 0.8f},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(static_cast<int>(shape.curve));
        EXPECT_NEAR(CalculateTime(shape.curve, 0, 2), 0, 1e-6f);
        EXPECT_NEAR(CalculateTime(shape.curve, 0.6f, 2), shape.atThreeTenths, 1e-4f);
        EXPECT_NEAR(CalculateTime(shape.curve, 1.6f, 2), shape.atEightTenths, 1e-4f);
        EXPECT_NEAR(CalculateTime(shape.curve, 2, 2), 1, 1e-6f);
    }
}

TEST(Easing, NumbersOvershootButColoursDoNot) {
    // Time past the duration is not clamped for numbers: 3 / 2 = 1.5, and 10 + 1.5 * 10 = 25.
    EXPECT_EQ(Ease(EaseType::Linear, 3, 2, 10, 20), 25);
    EXPECT_GT(Ease(EaseType::EaseOutBack, 0.58f, 1, 0, 1), 1.09f);
    EXPECT_EQ(Ease(EaseType::EaseOutBack, 0.58f, 1, engine::colors::BLACK, engine::colors::RED), engine::colors::RED);
}

TEST(Easing, WavesRunThereAndBackAndFade) {
    const auto wave = [](float time, int cycles, FadeType fade) {
        return Wave(EaseType::Linear, time, 2, 0.0f, 10.0f, cycles, fade);
    };
    EXPECT_EQ(wave(1, 1, FadeType::None), 10);
    EXPECT_EQ(wave(1.5f, 1, FadeType::None), 5);
    EXPECT_EQ(wave(2, 1, FadeType::None), 0);
    // Two cycles in a duration of 2 put the second peak at 1.5, three quarters through. Fading in
    // scales the peak of 10 by 0.75, and fading out scales it by 0.25.
    EXPECT_EQ(wave(1.5f, 2, FadeType::In), 7.5f);
    EXPECT_EQ(wave(1.5f, 2, FadeType::Out), 2.5f);
    EXPECT_EQ(wave(1.5f, 2, FadeType::InOut), 5);
    EXPECT_EQ(wave(1e30f, 1, FadeType::None), 0);
}

TEST(Easing, AWaveWithNoDurationOrNoCycleStaysAtItsStart) {
    for (const auto& [givenDuration, cycles] : {std::pair(0.0f, 1), {-1.0f, 1}, {2.0f, 0}, {2.0f, -1}}) {
        EXPECT_EQ(Wave(EaseType::Linear, 1, givenDuration, 3.0f, 10.0f, cycles, FadeType::In), 3);
        float time = 1, duration = givenDuration;
        // Time and duration are in-out arguments, so both must come back untouched when there is
        // no wave to compute.
        WaveTransformTime(time, duration, cycles, FadeType::In);
        EXPECT_EQ(std::pair(time, duration), std::pair(1.0f, givenDuration));
    }
}

}  // namespace
