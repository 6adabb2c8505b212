/*
 * Checks how a camera blends towards a goal camera and how a transform follows a target. Both are
 * advanced by chosen time steps, so the expected poses can be worked out by hand.
 */
#include "support/test_engine.h"
#include "utilities/camera/camera_blend.h"
#include "utilities/camera/smoothed_transform.h"

namespace {

using namespace engine;
using Easing::EaseType;
using test::Near;

class CameraBlend : public testing::Test {
protected:
    CameraBlend() {
        goal.GetTransform().SetPosition({8, 0, 0});
        goal.SetFieldOfView(20);
    }

    VeltoEngine::CameraBlend Blend(float duration, EaseType ease) {
        // The first two places take the same camera, which is the one that moves; the goal stays
        // where the test puts it.
        return {camera, camera, goal, duration, ease, [this] { ++completions; }};
    }

    test::TestEngine game;
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    Camera& goal = SceneObject::Create("Goal").AddComponent<Camera>();
    int completions = 0;
};

TEST_F(CameraBlend, EndsOnAMovingCameraAndKeepsReportingTheEnd) {
    auto blend = Blend(2, EaseType::Linear);
    blend.Update(0.5f);
    // A quarter of the 2 s has passed: 8 * 0.25 = 2, and the field of view goes from 60 to 50 on
    // its way to 20.
    EXPECT_THAT(camera.GetTransform().Position(), Near({2, 0, 0}));
    EXPECT_EQ(std::pair(camera.FieldOfView(), completions), std::pair(50.0f, 0));
    goal.GetTransform().SetPosition({0, 4, 0});
    blend.Update(goal, 9);
    blend.Update(1);
    EXPECT_THAT(camera.GetTransform().Position(), Near({0, 4, 0}));
    // Both updates past the end count: completion is reported at each one, not just the first.
    EXPECT_EQ(completions, 2);
}

TEST_F(CameraBlend, NeverOvershoots) {
    // At 0.6 this ease stands near 1.1, which unclamped would take the field of view to about 16,
    // past the goal's 20.
    Blend(1, EaseType::EaseOutBack).Update(0.6f);
    EXPECT_EQ(std::pair(camera.FieldOfView(), completions), std::pair(20.0f, 0));
}

TEST_F(CameraBlend, WithNoDurationArrivesAtTheFirstUpdate) {
    Blend(0, EaseType::EaseInOut).Update(0);
    EXPECT_EQ(std::pair(camera.FieldOfView(), completions), std::pair(20.0f, 1));
}

TEST(SmoothedTransform, EachAxisFollowsByItsOwnRule) {
    test::TestEngine game;
    Transform& target = SceneObject::Create("Target").GetTransform();
    target.SetLocalPose({8, 8, 8}, Euler({0, 10, 0}), Vec3(1));
    for (const std::string phase : {"UPDATE", "LATE_UPDATE", "MANUAL"}) {
        SceneObject& follower = game.Spawn("components: {SmoothedTransform: {updateType: " + phase + R"(,
            smoothingSpecPosX: [NO_SMOOTH, 0], smoothingSpecPosY: [LAMBDA, 0.25], smoothingSpecRotY: [EXP, 0.75]}})");
        follower.GetTransform().SetRotation(Euler({0, 350, 0}));
        game.Step();
        // Set after the first step, so exactly one step of 0.25 s acts on the target.
        follower.GetComponent<SmoothedTransform>()->SetTarget(target);
        game.Step(1, 0.25f);
        const bool moves = phase != "MANUAL";
        // X jumps to 8, Y covers half the way, and Z, given no rule, stays at 0.
        EXPECT_THAT(follower.GetTransform().Position(), Near(moves ? Vec3(8, 4, 0) : Vec3())) << phase;
        // The turn takes the short way through 0: three quarters of the 20 degrees from 350 to 10
        // ends at 5.
        EXPECT_NEAR(EulerAngles(follower.GetTransform().Rotation()).y, moves ? 5 : 350, 0.01f) << phase;
    }
}

}  // namespace
