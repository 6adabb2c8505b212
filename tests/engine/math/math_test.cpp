/*
 * Pins down the conventions of the maths and number helpers: handedness, results for degenerate
 * input, rounding, bounds and text forms.
 */
#include <limits>

#include "engine/math/random.h"
#include "engine/math/shapes.h"
#include "engine/text/number_text.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using test::Near;

TEST(Math, TurnsFollowTheLeftHand) {
    EXPECT_THAT(Euler({0, 90, 0}) * FORWARD, Near(RIGHT));
    EXPECT_THAT(Euler({90, 0, 0}) * FORWARD, Near(-UP));
    EXPECT_THAT(LookRotation(RIGHT) * RIGHT, Near(-FORWARD));
    // Looking straight up leaves no sideways direction to derive from the up vector, and exact
    // reversal on the next line has no single axis.
    EXPECT_THAT(LookRotation(UP) * FORWARD, Near(UP));
    EXPECT_THAT(FromToRotation(UP, -UP) * UP, Near(-UP));
    // From 350 to 10 the short way passes through 0, not 180.
    EXPECT_THAT(Slerp(Euler({0, 350, 0}), Euler({0, 10, 0}), 0.5f) * FORWARD, Near(FORWARD));
    // Angles come back as given, within 0 to 360; the last set points straight down, where yaw and
    // roll merge.
    for (const Vec3& angles : {Vec3(0), Vec3(10, 200, 30), Vec3(300, 5, 270), Vec3(90, 40, 0)}) {
        EXPECT_THAT(EulerAngles(Euler(angles)), Near(angles, 0.1f));
    }
}

TEST(Math, DegenerateInputHasADefinedResult) {
    EXPECT_EQ(Normalized(Vec3(1e-6f, 0, 0)), Vec3(0));
    EXPECT_EQ(AngleAxis(45, {}), Quat());
    EXPECT_EQ(LookRotation({}), Quat());
    EXPECT_EQ(ToInt(std::nan("")), 0);
    EXPECT_EQ(ToInt(1e20), std::numeric_limits<int>::max());
    // Ties go to the even neighbour, so 2.5 falls and 3.5 rises.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    // The ray runs parallel to the plane and so has no hit.
    EXPECT_FALSE(Plane::Through({}, UP).Intersect({UP, RIGHT}));
    EXPECT_EQ(Plane::Through(UP, UP).Intersect({UP * 3.0f, -UP}), 2);
}

TEST(Math, SmoothDampArrivesWithoutOvershooting) {
    float value = 0;
    // Fast enough to cover 8.3 of the 10 units in one frame, so plain integration would overshoot
    // on the second.
    float velocity = 500;
    for (int frame = 0; frame < 200; ++frame) {
        value = SmoothDamp(value, 10, velocity, 0.3f, 1.0f / 60);
        ASSERT_LE(value, 10);
    }
    EXPECT_NEAR(value, 10, 1e-3);
}

TEST(Math, RandomRepeatsForASeedAndKeepsItsBounds) {
    const auto draw = [] {
        random::Seed(7);
        std::vector<int> drawn(100);
        for (int& each : drawn) each = random::Range(-1, 2);
        return drawn;
    };
    const std::vector<int> drawn = draw();
    EXPECT_EQ(drawn, draw());
    // The upper bound of the range is left out: 2 must not be drawn.
    EXPECT_THAT(std::set(drawn.begin(), drawn.end()), testing::ElementsAre(-1, 0, 1));
}

TEST(NumberText, IsShortestAndStrict) {
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(100000.0f), "100000");
    EXPECT_EQ(ToText(1e20), "1E+20");
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(Parse<int>(" +12\n"), 12);
    EXPECT_EQ(Parse<bool>("tRUE"), true);
    EXPECT_EQ(Parse<float>("-1.5E+2"), -150);
    // The sixth entry is one more than the largest int.
    for (const char* junk : {"", " ", "1x", "+-1", "1 2", "2147483648", "1.0"}) EXPECT_FALSE(Parse<int>(junk)) << junk;
    for (const char* junk : {"1,5", "inf", "1e99"}) EXPECT_FALSE(Parse<float>(junk)) << junk;
}

}  // namespace
