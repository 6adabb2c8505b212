/*
 * Checks how a camera brain picks, blends and shakes the view, on one small rig built from text.
 * The fixture spawns a hero, a view that carries the brain, and three virtual cameras. A test
 * changes priorities, targets, noise or framing, steps the game, then reads the view's transform
 * and field of view. Smoothness is judged relative to the hero, through a last view that carries
 * over from one measurement to the next.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/camera_noise.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/display/screen.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using test::Near;

class CameraBrainTest : public testing::Test {
protected:
    VirtualCamera& Named(std::string_view name) { return *rig.Find(name)->GetComponent<VirtualCamera>(); }
    Vec3 ViewFromHero() const { return view.Position() - hero.Position(); }

    /// Walks the hero on and gives the camera's largest step relative to him.
    float LargestStep(int frames) {
        float largest = 0;
        for (int frame = 0; frame < frames; ++frame) {
            hero.Translate({0, 0, 0.1f});
            game.Step();
            // Both views are relative to the hero, so a camera that keeps pace with him scores 0
            // although he walks 0.1 a frame. lastView outlives the call, so a jump caused by what
            // a test did between two calls is counted in the first frame.
            largest = std::max(largest, glm::distance(ViewFromHero(), lastView));
            lastView = ViewFromHero();
        }
        return largest;
    }

    test::TestEngine game;
    // High alone states a priority, so it is live at first. The one blend rule makes High to Fixed
    // take 0 seconds; High to Side matches no rule and gets the default blend. The members below
    // look objects up in this rig, so it has to be declared before them.
    Transform& rig = game.Spawn(R"(
children:
  - name: Hero
  - name: View
    components: {Camera: {}, CameraBrain: {blends: [{from: /High, to: /Fixed, seconds: 0}]}}
  - name: High
    components:
      VirtualCamera: {priority: 1, fieldOfView: 40, follow: /Hero, lookAt: /Hero, followOffset: [0, 20, -20],
                      followDamping: 0.2, lookDamping: 0.2}
      CameraNoise:
  - name: Side
    components:
      VirtualCamera: {fieldOfView: 60, follow: /Hero, lookAt: /Hero, followOffset: [20, 5, 0], followDamping: 0.3}
  - name: Fixed
    position: [0, 10, -10]
    rotation: [30, 0, 0]
    components: {VirtualCamera: {}}
)")
                         .GetTransform();
    Transform& hero = *rig.Find("Hero");
    Transform& view = *rig.Find("View");
    CameraBrain& brain = *view.GetComponent<CameraBrain>();
    Camera& camera = *view.GetComponent<Camera>();
    // High's follow offset, which is also the view from the hero while High is settled on him.
    Vec3 lastView{0, 20, -20};
};

TEST_F(CameraBrainTest, BlendsToTheHighestPriorityKeepingTheSubjectInFrame) {
    game.Step();
    EXPECT_THAT(view.Position(), Near({0, 20, -20}));
    Named("High").SetPriority(0);
    // Side and Fixed state no priority, and lowering High to 0 does not hand the view to either of
    // them.
    EXPECT_EQ(brain.LiveCamera(), &Named("High"));

    Named("Side").SetPriority(1);
    game.Step(30);
    // Halfway between High's 40 and Side's 60 after 30 frames, so the default blend is half done
    // here.
    EXPECT_NEAR(camera.FieldOfView(), 50, 0.01f);
    // Both cameras look at the hero, and the blended view must still point straight at him, not
    // merely somewhere between two rotations.
    EXPECT_THAT(view.Forward(), Near(Normalized(-ViewFromHero())));
    game.Step(31);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_THAT(view.Position(), Near({20, 5, 0}));
}

TEST_F(CameraBrainTest, ARuleCanMakeACut) {
    // Makes High live first, because the rule applies to a change from High to Fixed.
    game.Step();
    Named("Fixed").SetPriority(2);
    game.Step();
    EXPECT_THAT(view.Position(), Near({0, 10, -10}));
    EXPECT_THAT(view.Forward(), Near(Euler({30, 0, 0}) * FORWARD));
}

TEST_F(CameraBrainTest, InterruptedBlendsALostCameraAndAWorldShiftShowNoJump) {
    constexpr float SMOOTH_STEP = 1.2f;
    const Vec3 shift{0, 0, -900};
    Named("Fixed").SetPriority(2);
    game.Step();
    lastView = ViewFromHero();
    Named("Side").SetPriority(3);
    EXPECT_LT(LargestStep(20), SMOOTH_STEP);
    // Comes 20 frames into the blend to Side, so the new blend has to start from a view that is
    // itself a mixture.
    Named("High").SetPriority(4);
    EXPECT_LT(LargestStep(10), SMOOTH_STEP);

    hero.Translate(shift);
    // Side takes over again once High is destroyed, so warping the live camera alone would not do.
    // The next line reads the view without a step, so the warp has to move it at once.
    for (const char* name : {"High", "Side", "Fixed"}) Named(name).Warp(shift);
    EXPECT_THAT(ViewFromHero(), Near(lastView));
    EXPECT_LT(LargestStep(10), SMOOTH_STEP);

    Destroy(Named("High").Owner());
    EXPECT_LT(LargestStep(120), SMOOTH_STEP);
    // Side's offset is (20, 5, 0); the 1.75 is the lag of its damping, about 17 frames of the
    // hero's walk at 0.1 a frame.
    EXPECT_THAT(ViewFromHero(), Near({20, 5, -1.75f}, 0.1f));
}

TEST_F(CameraBrainTest, GlidesBetweenTargetsStaysWithoutOneAndStartsInPlaceFromNone) {
    Transform& far = SceneObject::Create("Far").GetTransform();
    far.SetPosition({50, 0, 0});
    VirtualCamera& high = Named("High");
    game.Step();
    high.SetFollow(far);
    game.Step(6);
    const Vec3 onTheWay = view.Position();
    // Six frames into the glide from x = 0 to x = 50, the damped camera has left but is not yet
    // halfway.
    EXPECT_THAT(onTheWay.x, testing::AllOf(testing::Gt(1), testing::Lt(25)));

    high.SetFollow(nullptr);
    game.Step(30);
    EXPECT_THAT(view.Position(), Near(onTheWay));
    high.SetFollow(far);
    game.Step();
    // With no target before this one there is nothing to glide from, so one step puts the camera
    // at the full offset: (50, 0, 0) + (0, 20, -20).
    EXPECT_THAT(view.Position(), Near({50, 20, -20}));
}

TEST_F(CameraBrainTest, NoiseShakesInRealTimeAndLeavesNoTrace) {
    game.Step();
    const Vec3 still = view.Forward();
    // Stops game time, so whatever movement the loop sees must come from real time.
    time::SetScale(0);
    CameraNoise& noise = *brain.LiveCamera()->Noise();
    noise.SetAmplitudeGain(8);
    noise.SetFrequencyGain(5);
    float lowest = 0;
    float highest = 0;
    for (int frame = 0; frame < 15; ++frame) {
        game.Step();
        // The change in the forward vector's height, scaled as if it were an angle. The camera
        // looks down at 45 degrees, where a small turn shows about 0.7 of its size, so a reading
        // of 0.4 is a tilt of nearly 0.6 degrees.
        const float tilt = (view.Forward().y - still.y) * RADIANS_TO_DEGREES;
        lowest = std::min(lowest, tilt);
        highest = std::max(highest, tilt);
    }
    EXPECT_LT(lowest, -0.4f);
    EXPECT_GT(highest, 0.4f);

    noise.SetAmplitudeGain(0);
    game.Step();
    EXPECT_THAT(view.Forward(), Near(still));
}

/// How far the box's corners reach past the screen's sides, in pixels: 0 when it is whole across.
float CutOffAcross(const Camera& camera, const Bounds& box) {
    float worst = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the index pick the sign on x, y and z: corner 5 is (1, -1, 1).
        const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const float across = camera.WorldToScreen(box.center + sign * box.extents).x;
        // One side gives -across and the other across - width: on a screen 900 wide, x = -5 gives
        // 5 and x = 912 gives 12. Points inside give negative numbers, which the starting 0
        // outweighs.
        worst = std::max({worst, -across, across - float(screen::Width())});
    }
    return worst;
}

TEST_F(CameraBrainTest, AFramedBoxStaysWholeAcrossAWideScreenWhileTheTargetIsOverIt) {
    const struct {
        glm::ivec2 screen;
        float boxHalfWidth;
        float heroAt;
        float drawnBack;  // how much farther than the offset the camera stands, if at all
        bool followsAsBefore;
    } cases[] = {
        {{540, 960}, 10, 9, 0, true},   // portrait is left alone
        {{900, 700}, 10, 0, 0, true},   // the box is whole already
        {{900, 700}, 10, 9, 0, false},  // slides across, and draws back no farther
        {{900, 700}, 30, 9, 1, false},  // too wide to fit: draws back
        {{900, 700}, 10, 20, 0, true},  // the hero has left the box
    };
    for (const auto& each : cases) {
        screen::SetSize(each.screen);
        const Bounds box{Vec3(0), Vec3(each.boxHalfWidth, 0, 8)};
        Named("High").FrameAcross(&rig, box);
        hero.SetPosition({each.heroAt, 0, 0});
        // Long enough for the follow and look damping to settle after the hero's jump.
        game.Step(300);
        const std::string where = fmt::format("{}x{}, a box {} across, the hero at {}", each.screen.x, each.screen.y,
                                              2 * each.boxHalfWidth, each.heroAt);
        // Drops the sideways part, so that sliding across does not count as drawing back. What
        // remains is compared with the offset's own length, about 28.3.
        const float distance = glm::length(ViewFromHero() - Vec3(view.Position().x - hero.Position().x, 0, 0));
        if (each.followsAsBefore) {
            EXPECT_THAT(ViewFromHero(), Near({0, 20, -20})) << where;
        } else {
            EXPECT_EQ(distance > glm::length(Vec3(0, 20, -20)) + 0.1f, each.drawnBack > 0) << where;
        }
        // The promise holds on a wide screen with the hero over the box, so the portrait case and
        // the hero at 20 beside a half width of 10 are left out.
        if (each.screen.x > each.screen.y && each.heroAt < each.boxHalfWidth) {
            EXPECT_LE(CutOffAcross(camera, box), 0.5f) << where;
        }
    }
    screen::SetSize(screen::DEFAULT_SIZE);
}

}  // namespace
