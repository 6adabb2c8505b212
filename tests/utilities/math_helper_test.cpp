/*
 * Checks the numeric helpers on ties, range ends, overflow and degenerate input, where such
 * functions tend to go wrong. Most are pure functions, but the smoothing overload without a time
 * argument reads the engine's frame time, and CheckNan reports through the engine's error log.
 * Those two therefore need a TestEngine to be alive.
 */
#include "utilities/math_helper.h"

#include "support/test_engine.h"

namespace {

using namespace MathHelper;
using engine::Vec3;
using test::Near;

TEST(MathHelper, FloatsRoundTiesAwayAndDoublesToEven) {
    // 1.25 is exact in binary, so 12.5 is a true tie: the float overload goes to 13 and the double
    // one to 12.
    EXPECT_FLOAT_EQ(RoundToPrecision(1.25f, 1), 1.3f);
    EXPECT_FLOAT_EQ(RoundToPrecision(-1.25f, 1), -1.3f);
    EXPECT_EQ(RoundToPrecision(1.25, 1), 1.2);
    EXPECT_THROW(RoundToPrecision(1.0f, 10), std::out_of_range);
    EXPECT_THROW(RoundToPrecision(1.0, -1), std::invalid_argument);
}

TEST(MathHelper, WrapsIntoHalfOpenRanges) {
    EXPECT_EQ(Wrap(-1, 0, 10), 9);
    // The range 5 to 8 is 3 wide, so 1 + 3 + 3 = 7. The upper end belongs to the next turn, which
    // is why 10 wraps to 0 and 180 to -180.
    EXPECT_EQ(Wrap(1, 5, 8), 7);
    EXPECT_EQ(Wrap(10.0f, 0.0f, 10.0f), 0);
    EXPECT_EQ(Wrap01(-0.25f), 0.75f);
    EXPECT_EQ(WrapAngles({180, 190, -190}), Vec3(-180, -170, 170));
    EXPECT_THROW(Wrap(1, 3, 3), std::invalid_argument);
}

TEST(MathHelper, ACountIsHeldAtItsBoundsAndNeverWraps) {
    constexpr int MOST = std::numeric_limits<int>::max();
    // The sum is 2147483648, one more than an int can hold, so it must be formed in a wider type
    // before being capped.
    EXPECT_EQ(AddToCount(2'147'483'600, 48), MOST);
    EXPECT_EQ(AddToCount(MOST, 1), MOST);
    EXPECT_EQ(AddToCount(MOST, MOST), MOST);
    EXPECT_EQ(AddToCount(5, -3), 2);
    EXPECT_EQ(AddToCount(5, -6), 0);
    EXPECT_EQ(AddToCount(0, std::numeric_limits<int>::min()), 0);
    EXPECT_EQ(AddToCount(0, -std::int64_t{std::numeric_limits<int>::min()}), MOST);
    // The change is 64 bits wide, and even its most negative value must end at 0.
    EXPECT_EQ(AddToCount(MOST, std::numeric_limits<std::int64_t>::min()), 0);
    EXPECT_EQ(AddToCount(9, 1, 10), 10);
    EXPECT_EQ(AddToCount(10, 1, 10), 10);
    EXPECT_EQ(AddToCount(12, 0, 10), 10) << "one past its bound is brought back to it";
    static_assert(AddToCount(1, 1) == 2);
}

TEST(MathHelper, TheAxisAndAngleTurnOneDirectionIntoTheOtherEvenWhenOpposite) {
    // Opposite directions have a zero cross product and so no unique axis. The check accepts
    // whichever axis is picked, provided turning by it reaches the target.
    const std::pair<Vec3, Vec3> turns[] = {{{1, 0, 0}, {0, 1, 0}},  {{1, 0, 0}, {-1, 0, 0}},   {{0, 2, 0}, {0, -2, 0}},
                                           {{0, 0, 1}, {0, 0, -1}}, {{1, 2, 3}, {-1, -2, -3}}, {{0, 1, 0}, {0, 1, 0}}};
    for (const auto& [from, to] : turns) {
        Vec3 axis;
        const float angle = GetAxisAndAngle(from, to, axis);
        EXPECT_THAT(RotateVector3(from, axis, angle), Near(to));
    }
    EXPECT_FLOAT_EQ(GetAngle(engine::FORWARD, -engine::RIGHT, engine::UP), -90);

    Vec3 axis;
    float angle = 0;
    QuaternionToAxisAngleRad(GetRelativeQuaternion(engine::Euler({0, 30, 0}), engine::Euler({0, 120, 0})), axis, angle);
    EXPECT_THAT(axis * angle, Near(engine::UP * TAU / 4.0f));
}

TEST(MathHelper, SmoothingCoversHalfTheWayEachHalfLife) {
    test::TestEngine game;
    // One half-life covers half the way. A half-life of 0 arrives at once, and a negative time
    // step leaves the value alone.
    EXPECT_EQ(LambdaApproach(0, 10, 1, 1), 5);
    EXPECT_EQ(LambdaApproach(0, 10, 0, 1), 10);
    EXPECT_EQ(LambdaApproach(3, 10, 1, -1), 3);
    EXPECT_FLOAT_EQ(EaseTowards(0.0f, 1, 1, 2), 1.3704012f);
    game.Step(1, 0.25f);
    // A frame of 0.25 is two half-lives of 0.125, leaving a quarter of the way: 8 - 2 = 6.
    EXPECT_THAT(LambdaApproach(Vec3(0), Vec3(8), 0.125f), Near(Vec3(6)));
}

TEST(MathHelper, SolvesQuadraticsSpringsAndTurns) {
    float r1 = 0, r2 = 0;
    EXPECT_TRUE(SolveQuadratic(1, -3, 2, r1, r2) && r1 == 1 && r2 == 2);
    // A zero leading coefficient is not solved as a line; the call fails and zeroes both roots.
    EXPECT_TRUE(!SolveQuadratic(0, 1, 1, r1, r2) && r1 == 0 && r2 == 0);

    float pos = 1, vel = 0;
    EXPECT_FLOAT_EQ(StepSpring(pos, vel, 4, 0, 0, 2, 0.5f), 0.125f);
    // Stiffness 4 over mass 2 gives an acceleration of -2, so half a second brings the velocity to
    // -1. The position moves by the mean velocity, -0.5 * 0.5 = -0.25.
    EXPECT_EQ(std::pair(pos, vel), std::pair(0.75f, -1.0f));

    EXPECT_THAT(GetCircleCenter({}, {}, {3, 0, 4}), Near({-20.0f / 3, 0, 0}));
    EXPECT_EQ(GetArcDistance({}, {}, {0, 0, 4}), INFINITY);
    EXPECT_NEAR(GetMaxSpeed({}, {}, {0, 0, 4}, 0, 1, 1, 9.81f), 313.2f, 0.1f);
}

TEST(MathHelper, CheckNanNamesTheBadComponent) {
    test::TestEngine game;
    CheckNan(Vec3(0, NAN, INFINITY), "speed");
    // Infinity is reported under the same NaN label, with one message for each bad component.
    EXPECT_THAT(game.TakeErrors(), testing::ElementsAre("NaN: vec.y: speed", "NaN: vec.z: speed"));
}

}  // namespace
