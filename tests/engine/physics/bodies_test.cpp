/*
 * Checks how bodies fall, get pushed and break into pooled pieces, by running the game for a while
 * and then reading transforms. The Bodies tests share a ground whose top is at y = 0; what is
 * parented to it moves along when world is shifted. The last test runs one explosion in two
 * separate processes and compares the places of the pieces as text.
 */
#include <algorithm>
#include <fstream>

#include "engine/physics/fracture.h"
#include "engine/physics/fragment_pool.h"
#include "engine/physics/rigid_body.h"
#include "support/test_engine.h"

using namespace engine;
using test::Near;

namespace {

class Bodies : public testing::Test {
protected:
    Bodies() {
        test::WriteContent("templates/chip", "{tag: Chip, components: {BoxCollider: {size: 0.4}, RigidBody: {}}}");
    }

    Ref<Fracture> AddProp() {
        SceneObject& prop = game.Spawn(R"(
            position: [0, 6, 0]
            components:
              BoxCollider: {size: 3}
              Fracture: {fragments: [$templates/chip], count: 8, seconds: 4})");
        prop.GetTransform().SetParent(world);
        return prop.GetComponent<Fracture>();
    }

    // Has to be declared before world, which is spawned from it during construction.
    test::TestEngine game;
    Transform& world =
        game.Spawn("components: {BoxCollider: {size: [200, 2, 200], center: [0, -1, 0]}}").GetTransform();
};

TEST_F(Bodies, AKinematicBodyWaitsThenFallsThroughTriggersOntoTheGroundAcrossAShift) {
    game.Spawn("{position: [0, 2, 0], components: {BoxCollider: {isTrigger: true}}}");
    SceneObject& crate = game.Spawn(
        "{position: [0, 5, 0], components: {BoxCollider: {center: [0, 1, 0]}, RigidBody: {isKinematic: true}}}");
    crate.GetTransform().SetParent(world);
    game.Run(1);
    EXPECT_EQ(crate.GetTransform().Position(), Vec3(0, 5, 0));

    crate.GetComponent<RigidBody>()->SetKinematic(false);
    game.Run(1);
    world.Translate({0, 0, -900});
    game.Run(3);
    // The collider's centre is 1 above the crate's origin and its underside 0.5 above it, so a
    // crate at rest on y = 0 has its origin at -0.5.
    EXPECT_NEAR(crate.GetTransform().Position().y, -0.5f, 0.01f);
    EXPECT_THAT(crate.GetTransform().Position(), Near({0, -0.5f, -900}, 0.5f));
}

TEST_F(Bodies, AColliderMovedByItsTransformPushesABodyAside) {
    Transform& ball =
        game.Spawn("{position: [0, 0.5, 5], components: {BoxCollider: {}, RigidBody: {}}}").GetTransform();
    Transform& plough = game.Spawn("components: {BoxCollider: {size: [7, 4, 2]}}").GetTransform();
    game.Run(3);
    for (int frame = 0; frame < 60; ++frame) {
        plough.Translate({0, 0, 10 * test::TestEngine::FRAME});
        game.Step();
    }
    // The plough reaches 1 ahead of its centre, half its depth of 2, so the body must end in front
    // of that face and not inside the plough.
    EXPECT_GT(ball.Position().z, plough.Position().z + 1);
}

TEST_F(Bodies, AFracturedPropsPiecesFallAndGoBackToTheirPool) {
    const Ref<Fracture> prop = AddProp();
    prop->Explode();
    // A second call before the prop is gone must add nothing: eight pieces are found below, not
    // sixteen.
    prop->Explode();
    EXPECT_EQ(prop->GetTransform().Parent(), &world);
    EXPECT_TRUE(prop->Owner().IsActive());
    game.Step();
    EXPECT_FALSE(prop);

    world.Translate({0, 0, -900});
    // 3.4 seconds are still within the 4 given to the pieces; the further 0.7 below make 4.1, when
    // they have gone back to the pool.
    game.Run(3.4f);
    const std::vector<Ref<SceneObject>> pieces = FindAllWithTag("Chip");
    ASSERT_EQ(pieces.size(), 8u);
    for (const Ref<SceneObject>& piece : pieces) {
        EXPECT_NEAR(piece->GetTransform().Position().y, 0.2f, 0.15f);
        EXPECT_NEAR(piece->GetTransform().Position().z, -900, 20);
    }

    game.Run(0.7f);
    EXPECT_THAT(FindAllWithTag("Chip"), testing::IsEmpty());
    EXPECT_EQ(FragmentPool::Get().IdleCount(), 8);

    AddProp()->Explode();
    game.Step(2);
    EXPECT_THAT(FindAllWithTag("Chip"), testing::UnorderedElementsAreArray(pieces));
    EXPECT_EQ(pieces[0]->GetTransform().LocalScale(), Vec3(1));
    // The new prop spans y from 4.5 to 7.5, while the pieces had come to rest near 0.2, so they
    // were placed anew.
    EXPECT_GT(pieces[0]->GetTransform().Position().y, 4);
}

TEST_F(Bodies, PiecesInFlightMayBeDestroyedWithTheirParent) {
    AddProp()->Explode();
    game.Run(1);
    Destroy(world.Owner());
    game.Step(2);
    // Pieces destroyed along with their parent are neither lent nor idle, so the pool has to drop
    // them from both counts.
    EXPECT_EQ(FragmentPool::Get().LentCount(), 0);
    EXPECT_EQ(FragmentPool::Get().IdleCount(), 0);
}

TEST(Debris, LandsInTheSamePlacesWhateverTheAddresses) {
    test::WriteContent("templates/chip", "{tag: Chip, components: {BoxCollider: {size: 0.8}, RigidBody: {}}}");
    const auto record = [](int clutter) {
        std::vector<std::string> heap;
        heap.reserve(clutter);
        for (int size = 0; size < clutter; ++size) heap.emplace_back(size, ' ');
        // Freeing two blocks of every three leaves holes, so what is allocated next can land at
        // other addresses than in the run without clutter.
        std::erase_if(heap, [](const std::string& block) { return block.size() % 3 != 0; });

        test::TestEngine game;
        game.Spawn("components: {BoxCollider: {size: [200, 2, 200], center: [0, -3, 0]}}");
        game.Spawn("components: {BoxCollider: {size: 2}, Fracture: {fragments: [$templates/chip], count: 30}}")
            .GetComponent<Fracture>()
            ->Explode();
        game.Run(2);
        std::ofstream file(test::DataFolder() / std::to_string(clutter));
        for (const Ref<SceneObject>& piece : FindAllWithTag("Chip")) {
            const Vec3 position = piece->GetTransform().Position();
            // The default format writes enough digits to tell any two floats apart, and no spaces,
            // so a single >> reads everything back.
            file << fmt::format("{},{},{};", position.x, position.y, position.z);
        }
    };
    const auto run = [&](int clutter) {
        test::InNewProcess([&] { record(clutter); });
        std::string places;
        std::ifstream(test::DataFolder() / std::to_string(clutter)) >> places;
        return places;
    };

    const std::string places = run(0);
    // Without this count, two runs that wrote nothing would compare equal.
    EXPECT_EQ(std::ranges::count(places, ';'), 30);
    EXPECT_EQ(run(2000), places);
}

}  // namespace
