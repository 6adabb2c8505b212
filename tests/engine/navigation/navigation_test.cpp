/*
 * Checks walking on meshes that move. The fixture builds a deck from patches and hangs agents and
 * obstacles on it; tests then sail, shift, rebuild or block that deck while agents plan and walk.
 * Positions are mostly compared in the deck's own space, so that its motion drops out of the
 * numbers. Some queries run without a step in between, because a mesh has to answer in the frame
 * in which it is made.
 */
#include <limits>

#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/tween/tween.h"
#include "support/test_engine.h"

using namespace engine;
using navigation::SamplePosition;
using test::Near;

namespace {

// Masks hold one bit per area: 1 << 3 selects the deck's area 3, and 1 << 5 the island's area 5.
constexpr std::uint32_t DECK = 1 << 3;
constexpr std::uint32_t ISLAND = 1 << 5;
constexpr float FRAME = test::TestEngine::FRAME;

/// A deck of three 7 x 7 patches in a row along x, walkable from (-3, -3) to (17, 3).
class Navigation : public testing::Test {
protected:
    Navigation() {
        // The patches touch at 3.5 and 10.5 and join up. Half a unit is lost along the outer edge,
        // so 17.5 becomes 17.
        for (const float x : {0, 7, 14}) AddPatch({x, 0, 0});
    }

    SceneObject& AddToDeck(const std::string& yaml, Vec3 localPosition) {
        SceneObject& object = game.Spawn(yaml);
        // The object is spawned at the origin and moved here afterwards, so an agent must not
        // settle on a mesh before it has been placed.
        object.GetTransform().SetParent(deck);
        object.GetTransform().SetLocalPosition(localPosition);
        return object;
    }

    SceneObject& AddPatch(Vec3 at) { return AddToDeck("components: {NavPatch: {size: 7}}", at); }
    SceneObject& AddObstacle(Vec3 at) { return AddToDeck("components: {NavObstacle: {size: 2}}", at); }
    NavAgent& AddAgent(Vec3 at = {}) {
        return *AddToDeck("components: {NavAgent: {speed: 5}}", at).GetComponent<NavAgent>();
    }

    /// Walkable from (-3, 7) to (3, 13).
    Transform& AddIsland() {
        return game.Spawn("{position: [0, 0, 10], components: {NavSurface: {area: 5}, NavPatch: {size: 7}}}")
            .GetTransform();
    }

    // Takes out the deck's own movement, and works for agents that are not its children too.
    Vec3 OnDeck(const NavAgent& agent) const { return deck.InverseTransformPoint(agent.GetTransform().Position()); }

    test::TestEngine game;
    Transform& deck = game.Spawn("components: {NavSurface: {area: 3}}").GetTransform();
};

TEST_F(Navigation, AnAgentCrossesASailingDeckThatGrowsIsBlockedAndIsShifted) {
    for (const bool isParented : {true, false}) {
        SCOPED_TRACE(isParented);
        deck.SetPosition({0, 0, 880});
        NavAgent& agent = AddAgent();
        // Without a parent the agent has to be carried by the mesh it stands on.
        if (!isParented) agent.GetTransform().SetParent(nullptr);
        ASSERT_TRUE(agent.SetDestination(deck.TransformPoint({21, 0, 0.5f})));
        // The deck ends at x = 17, so 21 is out of reach until the patch arrives at frame 20.
        EXPECT_EQ(agent.Status(), PathStatus::PARTIAL);

        Ref<SceneObject> patch;
        Ref<SceneObject> obstacle;
        int frame = 0;
        for (; agent.RemainingDistance() > 0 && frame < 600; ++frame) {
            const Vec3 before = OnDeck(agent);
            deck.Translate({0, 0, 10 * FRAME});
            if (frame == 20) patch = AddPatch({21, 0, 0});
            if (frame == 40) obstacle = AddObstacle({10, 0, 0});
            // A shift of the whole world in one frame, which must not show as a step on the deck.
            if (frame == 100) deck.Translate({0, 0, -900});
            game.Step();

            const Vec3 now = OnDeck(agent);
            // At speed 5 an agent may move 5 * FRAME relative to the deck, however far the deck
            // itself went.
            ASSERT_LE(glm::distance(before, now), 5 * FRAME + 0.001f) << "frame " << frame;
            // The obstacle blocks 1.5 to each side, half its size plus 0.5; 1.2 leaves some slack.
            ASSERT_FALSE(std::abs(now.x - 10) < 1.2f && std::abs(now.z) < 1.2f) << "frame " << frame;
            // Velocity is measured on the deck: it stays 5 although the deck sails at 10.
            ASSERT_NEAR(glm::length(agent.Velocity()), agent.HasPath() ? 5 : 0, 0.1f);
        }
        EXPECT_LT(frame, 265);
        EXPECT_THAT(OnDeck(agent), Near({21, 0, 0.5f}));
        EXPECT_EQ(agent.RemainingDistance(), 0);
        EXPECT_EQ(agent.Velocity(), Vec3());
        EXPECT_EQ(agent.Status(), PathStatus::COMPLETE);
        EXPECT_GT(agent.GetTransform().Forward().x, 0.9f);
        // Puts the deck back to three patches without an obstacle for the second round.
        patch->SetActive(false);
        obstacle->SetActive(false);
    }
}

TEST_F(Navigation, SamplingIsByTrueDistanceOverTheMaskedMeshesFromTheFrameTheyAreMade) {
    Transform& island = AddIsland();
    // The island's edge at z = 7 is 1 away and the deck's at 3 is 3 away, so the mask on the next
    // line changes the answer.
    EXPECT_THAT(*SamplePosition({0, 0, 6}, 5), Near({0, 0, 7}));
    EXPECT_THAT(*SamplePosition({0, 0, 6}, 5, DECK), Near({0, 0, 3}));
    EXPECT_THAT(*SamplePosition({-150, 9, 1}, 200, DECK), Near({-3, 0, 1}));
    // Level distance is 3, but with the height it is the root of 20.25 + 9, about 5.4, which is
    // beyond 5.
    EXPECT_FALSE(SamplePosition({0, -4.5f, 6}, 5, DECK));
    EXPECT_FALSE(SamplePosition({}, 200, 1 << 4));
    EXPECT_FALSE(SamplePosition(Vec3(std::numeric_limits<float>::quiet_NaN()), 200));

    island.SetPosition({0, 4, 10});
    // The raised island is now about 4.1 away, so the deck at 3 is nearer.
    EXPECT_THAT(*SamplePosition({0, 0, 6}, 5), Near({0, 0, 3}));
    island.SetRotation(Euler({0, 45, 0}));
    // Turned by 45 degrees, the square points a corner along z, and that corner lies 3 times the
    // root of 2 from its centre.
    EXPECT_THAT(*SamplePosition({0, 4, 20}, 9, ISLAND), Near({0, 4, 10 + 3 * std::sqrt(2.0f)}));
}

TEST_F(Navigation, TiltShakeAndScaleNeitherBendNorRebuildTheMesh) {
    Transform& tile = AddToDeck("children: [{components: {NavPatch: {size: 7}}}]", {0, 0, 7}).GetTransform();
    const NavSurface& surface = *deck.GetComponent<NavSurface>();
    for (int frame = 0; frame < 10; ++frame) {
        tile.SetLocalRotation(Euler(random::InsideUnitSphere() * 10.0f));
        tile.SetLocalScale(Vec3(random::Range(0.85f, 1.15f)));
        // The same corner must come back while the tile wobbles by up to 10 degrees and changes
        // its scale by up to 15 percent.
        EXPECT_THAT(*SamplePosition({9, 0, 20}, 20), Near({3, 0, 10}));
        game.Step();
    }
    // Tilting and scaling must not cause a rebuild; moving the tile to another place, as below,
    // does have to change the mesh.
    EXPECT_EQ(surface.BuildCount(), 1);

    tile.SetLocalPosition({7, 0, 7});
    game.Step();
    EXPECT_THAT(*SamplePosition({9, 0, 20}, 20), Near({9, 0, 10}));
}

TEST_F(Navigation, AnObstacleGrowsByHalfAUnitPushesAnAgentOutAndCanBeSwitchedOff) {
    NavAgent& agent = AddAgent({7.5f, 0, 0});
    game.Step();
    SceneObject& obstacle = AddObstacle({7, 0, 0});
    game.Step();
    // The obstacle blocks x from 5.5 to 8.5. From 7.5 the nearest way out is 8.5, one unit away,
    // against 1.5 along z.
    EXPECT_THAT(OnDeck(agent), Near({8.5f, 0, 0}));

    obstacle.GetComponent<NavObstacle>()->SetEnabled(false);
    agent.SetDestination({5, 0, 0});
    // From 8.5 straight to 5, so the path already ignores the disabled obstacle without a step in
    // between.
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), 3.5f);
}

TEST_F(Navigation, AnUnreachableDestinationGivesTheNearestReachablePoint) {
    // Belongs to the deck's mesh but touches none of its other patches, so it cannot be walked to.
    AddPatch({7, 0, 14});
    AddIsland();
    NavAgent& agent = AddAgent();
    const struct {
        Vec3 wanted;
        Vec3 reached;
        PathStatus status;
    } cases[] = {
        {{8, 3, 1}, {8, 0, 1}, PathStatus::COMPLETE},       {{8, 0, 4}, {8, 0, 3}, PathStatus::COMPLETE},
        {{8, 0, 14}, {8, 0, 3}, PathStatus::PARTIAL},       {{1, 0, 10}, {1, 0, 3}, PathStatus::PARTIAL},
        {{500, 0, -500}, {17, 0, -3}, PathStatus::PARTIAL},
    };
    for (const auto& each : cases) {
        EXPECT_TRUE(agent.SetPath(navigation::CalculatePath({}, each.wanted, DECK)));
        EXPECT_THAT(agent.Destination(), Near(each.reached));
        // No step runs, so the agent stays at the origin and the straight length is the whole
        // path.
        EXPECT_NEAR(agent.RemainingDistance(), glm::length(each.reached), 0.001f);
        EXPECT_EQ(agent.Status(), each.status);
    }
    // The start is 50 above the deck, too far to be placed on it. The failed call also drops the
    // path from the last case.
    EXPECT_FALSE(agent.SetPath(navigation::CalculatePath({0, 50, 0}, {}, DECK)));
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(Navigation, AgentsStayOnAClutteredDeckAndAlwaysArrive) {
    for (const float z : {7, 14, 21}) {
        for (const float x : {-7, 0, 7, 14}) {
            // Leaves a hole in the middle that paths have to go round.
            if (x == 7 && z == 14) continue;
            AddPatch({x, 0, z});
            AddObstacle(Vec3(x, 0, z) + random::InsideUnitSphere())
                .GetTransform()
                .SetRotation(Euler({0, random::Range(0.0f, 90.0f), 0}));
        }
    }
    NavAgent& agent = AddAgent();
    agent.SetSpeed(20);
    for (int trip = 0; trip < 100; ++trip) {
        const Vec3 goal = *SamplePosition(Vec3(4, 0, 10) + random::InsideUnitSphere() * 16.0f, 50);
        // Chasers plan again on every frame, often from the very edge or a corner.
        for (int frame = 0; agent.SetDestination(goal) && agent.RemainingDistance() > 0.001f; ++frame) {
            game.Step();
            ASSERT_TRUE(SamplePosition(OnDeck(agent), 0.001f)) << "trip " << trip;
            ASSERT_LT(frame, 200) << "trip " << trip;
        }
        ASSERT_THAT(OnDeck(agent), Near(goal, 0.002f));
    }
}

TEST_F(Navigation, TheNextPositionSlidesAlongEdgesAtOnceAndIgnoresAParentsDrift) {
    Transform& island = AddIsland();
    NavAgent& agent = AddAgent({0, 0, 12.5f});
    Transform& body = agent.GetTransform();
    // Asks for z = 13.5, but the island is walkable to 13, so z is cut off while x goes through in
    // full.
    agent.SetNextPosition(body.Position() + Vec3(1, 0, 1));
    EXPECT_THAT(body.Position(), Near({1, 0, 13}));

    deck.Translate({0, 0, -2});
    // The deck is the agent's parent and has dragged its transform to z = 11. The move counts as
    // one along x from where the agent stands on the island, so z stays 13.
    agent.SetNextPosition(body.Position() + Vec3(1, 0, 0));
    EXPECT_THAT(body.Position(), Near({2, 0, 13}));

    deck.Translate({0, 0, -2});
    island.Translate({5, 0, 0});
    game.Step();
    // The island's move of 5 carries the agent along; the parent's second drift is undone.
    EXPECT_THAT(body.Position(), Near({7, 0, 13}));
}

TEST_F(Navigation, ASteeredAgentSlidesRoundAnObstacleButNeverThroughIt) {
    AddObstacle({7, 0, 0});
    NavAgent& agent = AddAgent({3, 0, -0.5f});
    Transform& body = agent.GetTransform();
    for (int frame = 0; frame < 300; ++frame) {
        // Pushes straight at the obstacle for 30 frames, then sideways as well.
        agent.SetNextPosition(body.Position() + Vec3(10, 0, frame < 30 ? 0 : 3) * FRAME);
        ASSERT_TRUE(SamplePosition(body.Position(), 0.001f));
        if (frame == 29) {
            // The obstacle is centred on 7 and blocks 1.5 around it, so the agent waits at 5.5.
            EXPECT_THAT(body.Position(), Near({5.5f, 0, -0.5f}));
        }
    }
    EXPECT_THAT(body.Position(), Near({17, 0, 3}));
}

TEST_F(Navigation, AnEnabledAgentCanBeTweenedInAnArcToAnotherMesh) {
    AddIsland();
    NavAgent& agent = AddAgent({0, 0, 7});
    game.Step();
    tween::Jump(agent.GetTransform(), {1, 0, 3}, 3, 1, 0.5f).SetEase(Ease::LINEAR);
    game.Run(0.25f);
    // Halfway through the jump the agent is at the top of its arc, between the two meshes, and
    // must not be pulled down to either.
    EXPECT_THAT(OnDeck(agent), Near({0.5f, 3, 5}, 0.2f));

    game.Run(0.3f);
    agent.SetDestination({10, 0, 0});
    // From (1, 0, 3) the way is about 9.5 long, or 1.9 seconds at speed 5.
    game.Run(2);
    EXPECT_THAT(OnDeck(agent), Near({10, 0, 0}));
}

TEST_F(Navigation, AnAgentStopsAtItsStoppingDistanceAndWaitsAtSpeedZero) {
    NavAgent& agent =
        *AddToDeck("components: {NavAgent: {speed: 0, stoppingDistance: 2}}", {}).GetComponent<NavAgent>();
    agent.SetDestination({5, 0, 0});
    game.Run(1);
    EXPECT_EQ(agent.RemainingDistance(), 5);

    agent.SetSpeed(4);
    game.Run(1);
    // Stops 2 short of 5. The distance left counts to the destination while walking, as the 5
    // above shows, but reads 0 after the stop.
    EXPECT_THAT(OnDeck(agent), Near({3, 0, 0}));
    EXPECT_EQ(agent.RemainingDistance(), 0);
}

TEST_F(Navigation, ADisabledAgentKeepsItsDestinationOnTheDeckAndLeavesItsTransformAlone) {
    NavAgent& agent = AddAgent();
    agent.SetDestination({10, 0, 0});
    agent.SetEnabled(false);
    // A disabled agent takes no new destination, yet keeps the one it had.
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    agent.GetTransform().SetPosition({2, 1, 5});
    deck.Translate({0, 0, -900});
    game.Step();
    EXPECT_EQ(OnDeck(agent), Vec3(2, 1, 5));
    // The kept destination is fixed to the deck and moves with it by -900.
    EXPECT_THAT(agent.Destination(), Near({10, 0, -900}));
    EXPECT_GT(agent.RemainingDistance(), 0);

    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnMesh());
    // Enabling puts the agent on the nearest point of the mesh, from (2, 1, 5) down and back to
    // the edge at z = 3.
    EXPECT_THAT(OnDeck(agent), Near({2, 0, 3}));
    game.Run(2);
    EXPECT_THAT(OnDeck(agent), Near({10, 0, 0}));
}

TEST_F(Navigation, WarpDeactivationAndAnotherMeshClearThePathButADirectWriteDoesNot) {
    AddIsland();
    NavAgent& agent = AddAgent();
    // Gives the agent a fresh path from the same spot before each change, so the cases do not
    // depend on one another.
    const auto keepsPathAfter = [&](const std::function<void()>& change) {
        agent.SetAreaMask(navigation::ALL_AREAS);
        agent.Warp({0, 0, 3});
        EXPECT_TRUE(agent.SetDestination({10, 0, 0}));
        change();
        return agent.HasPath();
    };

    EXPECT_TRUE(keepsPathAfter([&] { agent.GetTransform().SetPosition({6, 2, 0}); }));
    // The write put the agent at x = 6, and the path to 10 now starts from there.
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), 4);
    EXPECT_TRUE(keepsPathAfter([&] { agent.SetAreaMask(DECK); }));
    EXPECT_TRUE(keepsPathAfter([&] { agent.GetTransform().SetParent(nullptr); }));
    EXPECT_FALSE(keepsPathAfter([&] { agent.Warp({1, 0, 0}); }));
    EXPECT_FALSE(keepsPathAfter([&] { agent.GetTransform().SetPosition({0, 0, 10}); }));
    EXPECT_FALSE(keepsPathAfter([&] { agent.SetAreaMask(ISLAND); }));
    // With the deck masked out, the agent has moved from z = 3 to the island's nearest edge at 7.
    EXPECT_THAT(OnDeck(agent), Near({0, 0, 7}));
    EXPECT_FALSE(keepsPathAfter([&] {
        agent.SetEnabled(false);
        agent.Owner().SetActive(false);
        agent.Owner().SetActive(true);
        agent.SetEnabled(true);
    }));
}

TEST_F(Navigation, AnAgentSnapsOnlyOnceItIsPlacedAndMaskedAndWarpsWhileInactive) {
    AddIsland();
    NavAgent& agent = AddAgent();
    agent.Owner().SetActive(false);
    // Warping works while inactive and still lands on the mesh, though the agent does not count as
    // standing on it.
    EXPECT_TRUE(agent.Warp({0, 1, 4}));
    EXPECT_THAT(OnDeck(agent), Near({0, 0, 3}));
    EXPECT_FALSE(agent.IsOnMesh());

    agent.SetAreaMask(ISLAND);
    // The mask still says island here. Snapping at this moment would throw the agent to z = 7;
    // waiting for the step lets the move and the new mask count first.
    agent.Owner().SetActive(true);
    agent.GetTransform().Translate({1, 0, -1});
    agent.SetAreaMask(DECK);
    game.Step();
    EXPECT_THAT(OnDeck(agent), Near({1, 0, 2}));
}

TEST_F(Navigation, AnAgentFarFromAnyMeshOrLeftWithoutOneDoesNothing) {
    // The deck's edge is at z = -3, so this is 5.1 away and out of reach.
    NavAgent& far = AddAgent({0, 0, -8.1f});
    EXPECT_FALSE(far.SetDestination({}));
    far.SetNextPosition({});
    game.Step();
    EXPECT_EQ(OnDeck(far), Vec3(0, 0, -8.1f));

    Transform& island = AddIsland();
    NavAgent& stranded = AddAgent({0, 0, 12});
    EXPECT_FALSE(stranded.SetDestination(Vec3(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE(stranded.SetDestination({3, 0, 12}));
    Destroy(island.Owner());
    // The deck's edge is 9 away from z = 12, too far to take the agent in.
    game.Step(2);
    EXPECT_FALSE(stranded.IsOnMesh());
    EXPECT_EQ(stranded.RemainingDistance(), 0);
}

TEST_F(Navigation, PatchesWithNoSizeOrNoPlaceAreLeftOut) {
    AddToDeck("components: {NavPatch: {size: 0}}", {0, 0, 20});
    AddPatch(Vec3(std::numeric_limits<float>::quiet_NaN()));
    AddPatch({0, 0, 1e9f});
    // Half a unit is lost on every side, so nothing is left of a patch this small.
    game.Spawn("{position: [0, 0, 20], components: {NavSurface: {}, NavPatch: {size: 0.5}}}");
    game.Step(3);
    // The deck's own edge is the nearest result, so none of the bad patches near z = 20 added
    // ground.
    EXPECT_THAT(*SamplePosition({0, 0, 20}, 50), Near({0, 0, 3}));
    // Four bad patches over three frames give one warning in all.
    EXPECT_EQ(game.TakeWarnings().size(), 1u);
}

}  // namespace
