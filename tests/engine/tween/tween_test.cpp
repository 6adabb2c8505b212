/*
 * Drives tweens frame by frame through a test engine and checks where the target stands partway,
 * at the end and after a kill. Sixty frames make one second, so a tween of 0.5 seconds ends on
 * step 30. Starting a tween only registers it; its values and completion callbacks arrive during
 * later steps. The fixture's counter shows whether a completion ran once, or not at all after a
 * kill or a destroyed object.
 */
#include "engine/tween/tween.h"

#include <limits>

#include "engine/reflection/enum_text.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using test::Near;

class TweenTest : public testing::Test {
protected:
    test::TestEngine game;
    // Members are initialised in declaration order, so the engine must stay above this line to
    // exist before the object is created.
    Transform& target = SceneObject::Create("Target").GetTransform();
    int completions = 0;
    std::function<void()> count = [this] { ++completions; };
};

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutAJump) {
    ForEachEnumerator<Ease>([](std::string_view name, Ease ease) {
        // Time before the start is clamped, so the result is exactly 0.
        EXPECT_EQ(Eased(ease, -1), 0) << name;
        EXPECT_EQ(Eased(ease, 1), 1) << name;
        for (int i = 0; i < 1000; ++i) {
            // Neighbouring samples are 0.001 apart, so the tolerance allows a slope of about 20
            // but catches a break between the pieces of a curve.
            ASSERT_NEAR(Eased(ease, i / 1000.0f), Eased(ease, (i + 1) / 1000.0f), 0.02f) << name << " at " << i;
        }
    });
    // The first bounce lands at 1 / 2.75, and the rebound dips to 0.75 midway to the next landing.
    EXPECT_NEAR(Eased(Ease::OUT_BOUNCE, 1 / 2.75f), 1, 1e-4f);
    EXPECT_NEAR(Eased(Ease::OUT_BOUNCE, 1.5f / 2.75f), 0.75f, 1e-4f);
}

TEST_F(TweenTest, EasesOutByDefaultAndEndsExactlyOnTimeEvenWhenInactive) {
    target.Owner().SetActive(false);
    const Tween move = tween::Move(target, {8, 0, 0}, 0.5f).OnComplete(count);
    game.Step(15);
    // Half the time covers three quarters of the way: 8 * (1 - 0.5 * 0.5) = 6.
    EXPECT_THAT(target.Position(), Near({6, 0, 0}));
    game.Step(14);
    EXPECT_TRUE(tween::IsTweening(target));
    game.Step();
    EXPECT_EQ(target.Position(), Vec3(8, 0, 0));
    EXPECT_TRUE(move.IsDone());
    game.Step(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LocalJumpAndHeightMoveRideAMovingParent) {
    Transform& raft = SceneObject::Create("Raft").GetTransform();
    Transform& lifted = SceneObject::Create("Lifted", raft).GetTransform();
    target.SetParent(raft);
    tween::LocalJump(target, {4, 0, 0}, 3, 1, 1).SetEase(Ease::LINEAR);
    tween::MoveY(lifted, 2, 1).SetEase(Ease::LINEAR);
    for (int frame = 0; frame < 30; ++frame) {
        raft.Translate({0, 0, 1});
        game.Step();
    }
    // Halfway, the jump is at its peak of 3 and at x = 2, while z comes wholly from the raft's 30
    // moves.
    EXPECT_THAT(target.Position(), Near({2, 3, 30}));
    EXPECT_THAT(lifted.Position(), Near({0, 1, 30}));
}

TEST_F(TweenTest, WorldJumpGoesAlongWithAShift) {
    tween::Jump(target, {0, 0, 4}, 2, 2, 1).SetEase(Ease::LINEAR);
    game.Step(10);
    target.Translate({0, 0, -900});
    // The object and the path of its running tween are shifted separately, so both calls are
    // needed. After 15 of 60 frames the first of two hops is at its top, with z = 4 / 4 - 900 =
    // -899.
    tween::ShiftWith(target, {0, 0, -900});
    game.Step(5);
    EXPECT_THAT(target.Position(), Near({0, 2, -899}));
}

TEST_F(TweenTest, RotationTakesTheShortArcAndTheLaterTweenWins) {
    target.SetRotation(Euler({0, 350, 0}));
    tween::Rotate(target, Vec3(0, 10, 0), 1).SetEase(Ease::LINEAR);
    game.Step(30);
    // From 350 to 10 degrees the short arc is 20 degrees, so halfway is yaw 0; the long way round
    // would face backwards.
    EXPECT_THAT(target.Forward(), Near(FORWARD));
    tween::LookAt(target, RIGHT, 0.5f).SetEase(Ease::LINEAR);
    // Both tweens end on this last frame, so the result shows which one has the final say.
    game.Step(30);
    EXPECT_THAT(target.Forward(), Near(RIGHT));
}

TEST_F(TweenTest, OverlappingPunchesAndShakesComeBackToRest) {
    const Quat rest = Euler({0, 30, 0});
    target.SetLocalRotation(rest);
    for (int i = 0; i < 3; ++i) {
        tween::PunchScale(target, Vec3(1), 0.5f);
        tween::ShakeRotation(target, 0.5f, 20);
        game.Step(6);
        // Each new punch starts while the last is still swinging, yet the peak stays at 1 + 1 = 2
        // because punches do not add up.
        EXPECT_THAT(target.LocalScale(), Near(Vec3(2)));
        EXPECT_NEAR(Angle(target.LocalRotation(), rest), 20, 2);
    }
    game.Run(0.5f);
    EXPECT_EQ(target.LocalScale(), Vec3(1));
    EXPECT_THAT(target.Forward(), Near(rest * FORWARD));
}

TEST_F(TweenTest, YoYoComesBackAndAnEndlessOneRunsUntilKilled) {
    tween::Scale(target, 3, 0.5f).SetEase(Ease::LINEAR).SetLoops(2, Looping::YO_YO).OnComplete(count);
    game.Step(45);
    // Frame 45 is halfway through the second loop, on the way back from 3 to 1.
    EXPECT_THAT(target.LocalScale(), Near(Vec3(2)));
    game.Step(15);
    EXPECT_EQ(target.LocalScale(), Vec3(1));

    const Tween endless = tween::Scale(target, 3, 0.1f).SetLoops(Tween::FOREVER, Looping::YO_YO).OnComplete(count);
    game.Run(5);
    EXPECT_FALSE(endless.IsDone());
    tween::Kill(target);
    EXPECT_TRUE(endless.IsDone());
    game.Step();
    // The count is still the 1 from the finished tween, since neither a turn of the endless one
    // nor its kill counts as completion.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SequenceRunsInOrderAndDiesAsOne) {
    const auto start = [&] {
        return tween::Move(target, {1, 0, 0}, 0.5f)
            .Then(tween::Move(target, {1, 2, 0}, 0.5f).SetEase(Ease::LINEAR))
            .OnComplete(count);
    };
    start();
    game.Step(45);
    // The second move takes its start when its turn comes, not when it is created, so x is already
    // 1 and only y changes.
    EXPECT_THAT(target.Position(), Near({1, 1, 0}));
    game.Step(15);
    EXPECT_EQ(completions, 1);

    // Killing the returned handle stops both parts, so the target stays where the first run left
    // it.
    start().Kill();
    game.Run(2);
    EXPECT_EQ(target.Position(), Vec3(1, 2, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ALengthOfNothingCompletesOnTheNextFrame) {
    for (const float seconds : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        completions = 0;
        target.SetPosition(Vec3(0));
        // With no length, even an endless loop count ends after one pass, and the callback waits
        // for the step instead of running inside this call.
        tween::Move(target, {1, 2, 3}, seconds).SetLoops(Tween::FOREVER).OnComplete(count);
        EXPECT_EQ(completions, 0);
        game.Step();
        EXPECT_EQ(target.Position(), Vec3(1, 2, 3));
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, DestroyedTargetOrOwnerMeansNoCompletion) {
    SceneObject& owner = SceneObject::Create("Owner");
    Transform& doomed = SceneObject::Create("Doomed").GetTransform();
    const Tween lost = tween::Move(doomed, Vec3(1), 0.5f).OnComplete(count);
    // Tying the callback to an owner drops only the callback when that owner is destroyed; the
    // move itself still reaches its end.
    tween::Move(target, Vec3(1), 0.5f).OnComplete(owner, count);
    Destroy(owner);
    Destroy(doomed.Owner());
    game.Step();
    EXPECT_TRUE(lost.IsDone());
    game.Run(1);
    EXPECT_EQ(target.Position(), Vec3(1));
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ACompletionMayThrowKillAllOrStartMore) {
    // Dereferencing an empty Ref throws, which must be reported as one error without stopping the
    // tweens after it.
    tween::Scale(target, 2, 0).OnComplete([] { Ref<Transform>()->Position(); });
    tween::Scale(target, 3, 0).OnComplete([&] {
        // This kills the scale to 4 before its turn, so 3 remains. The 100 moves started here wait
        // for the next step, even with zero length.
        tween::KillAll();
        for (int i = 0; i < 100; ++i) tween::Move(target, Vec3(1), 0).OnComplete(count);
    });
    tween::Scale(target, 4, 0);
    game.Step();
    EXPECT_THAT(game.TakeErrors(), testing::SizeIs(1));
    EXPECT_EQ(target.LocalScale(), Vec3(3));
    EXPECT_EQ(completions, 0);
    game.Step();
    EXPECT_EQ(completions, 100);
}

Routine MoveThereAndBack(Ref<Transform> target) {
    co_await tween::Move(*target, Vec3(5), 0.25f);
    // The position is read only after the first move has finished, so the goal is 5 * -1 = -5.
    co_await tween::Move(*target, target->Position() * -1.0f, 0.25f);
}

TEST_F(TweenTest, ARoutineCanAwaitOne) {
    const RoutineHandle routine = target.StartRoutine(MoveThereAndBack(target));
    ASSERT_TRUE(game.RunUntil([&] { return routine.IsDone(); }, 0.6f));
    EXPECT_EQ(target.Position(), Vec3(-5));
}

}  // namespace
