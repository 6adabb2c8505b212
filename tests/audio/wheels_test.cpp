/*
 * Drives wheel spinners and wheel trails in a test engine, against a raft motion that the tests
 * set by hand. The fixture makes RaftMotion read its static motion, so a test flips a flag there,
 * runs some frames and then checks a transform or which objects can be found by name.
 */
#include "audio/visuals/raft_motion.h"
#include "support/test_engine.h"

namespace {

using namespace engine;

class Wheels : public testing::Test {
protected:
    Wheels() {
        // Assigned afresh for each test, because motion is static and would otherwise keep the
        // flags of the test before.
        motion = {.raft = SceneObject::Create("Raft").GetTransform(), .speed = 10};
        RaftMotion::SetSource([] { return motion; });
    }

    void AddWheel(const std::string& rootName) {
        game.Spawn("name: " + rootName + R"(
components: {WheelTrail: {trail: Wake, particles: Dust, axel: Axle}}
children: [{name: Wake}, {name: Dust, active: false}, {name: Axle}])");
    }

    static inline RaftMotion motion;
    test::TestEngine game;
};

TEST_F(Wheels, SpinAboutWorldXOnlyWhileTheRaftMoves) {
    const Transform& wheel =
        game.Spawn("{rotation: [0, 90, 0], components: {WheelSpinner: {speed: 90}}}").GetTransform();
    game.Run(1);
    EXPECT_THAT(wheel.Up(), test::Near(UP));
    motion.isMoving = true;
    game.Run(1);
    // 90 degrees a second for one second tips up into forward.
    EXPECT_THAT(wheel.Up(), test::Near(FORWARD, 0.03f));
}

TEST_F(Wheels, TheWakeGrowsToItsFullLengthAndTheAxleShowsAtRestAwayFromHome) {
    AddWheel("Tile");
    // Looked up under the raft, although it was spawned as a child of the tile.
    const Ref<Transform> wake = motion.raft->Find("Wake");
    motion.isMoving = true;
    game.Run(5);
    EXPECT_THAT(wake->LocalScale(), test::Near({0.25f, 2, 0.5f}, 0.01f));
    EXPECT_TRUE(FindByName("Dust") && !FindByName("Axle"));
    game.Run(15);
    EXPECT_NEAR(wake->LocalScale().z, 1.5f, 0.01f);

    motion.isMoving = false;
    game.Step();
    EXPECT_TRUE(FindByName("Axle"));
    motion.isAtHomeSafeArea = true;
    game.Step();
    EXPECT_FALSE(FindByName("Axle"));
}

TEST_F(Wheels, AHavensWheelLeavesNoWake) {
    AddWheel("SafeHaven_Camp");
    motion.isMoving = true;
    game.Step();
    EXPECT_TRUE(FindByName("Axle") && !FindByName("Wake") && !FindByName("Dust"));
}

}  // namespace
