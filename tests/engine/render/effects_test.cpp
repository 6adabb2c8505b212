/*
 * Steps small scenes by hand and checks where particles, trails, ropes and one-frame lines would
 * appear, without drawing a picture. A test spawns an object from YAML, advances it with Run or
 * Step, then compares positions and counts with values that follow from its settings. Particles
 * are read through a render queue, trails and ropes through their world points.
 */
#include "engine/render/draw.h"
#include "engine/render/effects/lines.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/render_queue.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using test::Near;

/// Where the particles of an effect made of models would be drawn now.
std::vector<Vec3> Drawn(ParticleSystem& system) {
    RenderQueue queue;
    system.Submit(queue);
    std::vector<Vec3> places;
    // Column 3 of a glm matrix holds its translation.
    for (const RenderItem& item : queue.Items()) places.emplace_back(item.matrix[3]);
    return places;
}

TEST(Particles, RestartOnActivationFromWhereTheObjectIsThenPlaced) {
    test::TestEngine game;
    SceneObject& puff = game.Spawn(
        "components: {ParticleSystem: {effect: {emitters: [{model: {box: 1}, burst: 3, life: 1, speed: 2}]}}}");
    ParticleSystem& system = *puff.GetComponent<ParticleSystem>();
    game.Run(0.5f);
    // Speed 2 for 0.5 seconds gives a height of 1.
    EXPECT_THAT(Drawn(system), testing::AllOf(testing::SizeIs(3), testing::Each(Near({0, 1, 0}, 0.05f))));

    puff.SetActive(false);
    puff.SetActive(true);
    // Moved after activation but before the step, so a burst released inside SetActive would still
    // start at x = 0.
    puff.GetTransform().SetPosition({5, 0, 0});
    game.Step();
    EXPECT_THAT(Drawn(system), testing::AllOf(testing::SizeIs(3), testing::Each(Near({5, 0, 0}, 0.05f))));

    game.Run(1.1f);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_THAT(Drawn(system), testing::IsEmpty());
}

TEST(Particles, ALoopRunsUntilStoppedHoweverSeldomItIsDrawn) {
    test::TestEngine game;
    SceneObject& smoke = game.Spawn(R"(
components:
  ParticleSystem: {playOnActivate: false, effect: {loop: true, emitters: [{model: {box: 1}, rate: 10, life: 2}]}}
)");
    ParticleSystem& system = *smoke.GetComponent<ParticleSystem>();
    game.Run(1);
    EXPECT_THAT(Drawn(system), testing::IsEmpty());

    // Play on a playing effect must not restart it, and nothing submits it during these frames. At
    // 10 particles a second that live 2 seconds, 10 * 2 = 20 are alive at the end.
    for (int frame = 0; frame < 303; ++frame) {
        system.Play();
        game.Step();
    }
    EXPECT_EQ(Drawn(system).size(), 20u);

    // Stop ends the emission but lets living particles finish: after 1 of their 2 seconds half
    // remain, and the effect still counts as playing. Clear removes them at once.
    system.Stop();
    game.Run(1);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(Drawn(system).size(), 10u);
    system.Clear();
    EXPECT_THAT(Drawn(system), testing::IsEmpty());
}

TEST(Trail, FollowsItsObjectButNotAcrossAJump) {
    test::TestEngine game;
    SceneObject& coin = game.Spawn("components: {TrailRenderer: {seconds: 0.11}}");
    const TrailRenderer& trail = *coin.GetComponent<TrailRenderer>();
    for (int x = 1; x <= 20; ++x) {
        coin.GetTransform().SetPosition({x, 0, 0});
        game.Step();
    }
    EXPECT_THAT(trail.WorldPoints().front(), Near({20, 0, 0}));
    EXPECT_THAT(trail.WorldPoints().back(), Near({14, 0, 0}));

    // A trail drawn across the jump would keep its old points; one point means that it started
    // afresh.
    coin.GetTransform().Translate({0, 0, -900});
    game.Step();
    EXPECT_EQ(trail.WorldPoints().size(), 1u);
}

TEST(Rope, HangsBetweenItsEnds) {
    test::TestEngine game;
    const Ref<RopeRenderer> rope = game.Spawn(
                                           "{components: {RopeRenderer: {to: End, sagAmplitude: 12}}, children: "
                                           "[{name: End, position: [0, 0, 10]}]}")
                                       .GetComponent<RopeRenderer>();
    EXPECT_THAT(rope->WorldPoints()[rope->WorldPoints().size() / 2], Near({0, -1.2f, 5}));

    rope->SetSwayFrequency(150);
    // The rope hangs in the plane x = 0, so this width comes from the sway, which leaves both ends
    // in place.
    EXPECT_GT(rope->WorldBounds().extents.x, 0.3f);
    EXPECT_THAT(rope->WorldPoints().front(), Near({0, 0, 0}));
    EXPECT_THAT(rope->WorldPoints().back(), Near({0, 0, 10}));
}

TEST(Draw, LastsOneFrameEvenWhenNothingDrawsIt) {
    test::TestEngine game;
    draw::Line({}, UP, colors::RED);
    EXPECT_EQ(draw::ThisFrame().lines.size(), 1u);
    game.Step();
    EXPECT_THAT(draw::ThisFrame().lines, testing::IsEmpty());
}

}  // namespace
