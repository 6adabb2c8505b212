/*
 * Checks which contacts are raised, when and in what order, and what rays hit. Witness components
 * write their callbacks as lines into one shared list, and the fixture's Step runs the game and
 * takes that list, so an expectation covers a single step. Objects come from Add, which spawns and
 * then places them; changes made between two steps are seen together by the next one, whereas rays
 * see them at once.
 */
#include <functional>
#include <limits>
#include <set>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/reflection/type_of.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "support/test_engine.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

std::vector<std::string> contacts;

/// Writes down its object's contacts as "Self verb Other".
class ContactWitness : public Component {
public:
    // Runs after the line is noted, so a hook that throws does not lose the contact it was called
    // for.
    std::function<void(Collider&)> onEnter;

private:
    void Note(std::string_view verb, Collider& other) {
        contacts.push_back(fmt::format("{} {} {}", Name(), verb, other.Name()));
    }
    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(Collider& other) override { Note("hit", other); }

    BOOST_DESCRIBE_CLASS(ContactWitness, (Component), (), (), ())
};
ENGINE_REGISTER(ContactWitness);

class Contacts : public testing::Test {
protected:
    // Doubled braces stand for literal ones in fmt. The object is spawned first and placed
    // afterwards, so the tests rely on contacts being taken from where it stands at the next Step.
    SceneObject& Add(std::string_view name, std::string_view collider, Vec3 position = {}, Vec3 degrees = {}) {
        SceneObject& object = game.Spawn(fmt::format("{{name: {}, components: {{{}}}}}", name, collider));
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(Euler(degrees));
        return object;
    }

    SceneObject& AddZone() { return Add("Zone", "BoxCollider: {size: 4, isTrigger: true}, ContactWitness: {}"); }

    // Runs one frame as long as a physics step and hands over its lines, leaving the list empty
    // for the next call.
    std::vector<std::string> Step() {
        game.Step(1, time::PHYSICS_STEP);
        return std::exchange(contacts, {});
    }

    test::TestEngine game;
};

TEST_F(Contacts, ABodyMovedByItsTransformEntersStaysAndExitsInOrderOfEnabling) {
    AddZone();
    Transform& first = Add("First", "SphereCollider: {}, ContactWitness: {}", {9, 0, 0}).GetTransform();
    Transform& second = Add("Second", "CapsuleCollider: {isTrigger: true}", {-9, 0, 0}).GetTransform();
    EXPECT_THAT(Step(), IsEmpty());

    // Second is moved before First, yet First is reported first, because it was enabled earlier.
    second.SetPosition({-2, 0, 0});
    first.SetPosition({2, 0, 0});
    // An enter is followed by a stay within the same step. Second carries no witness, so only the
    // zone's side of that pair is written.
    EXPECT_THAT(Step(), ElementsAre("Zone enter First", "First enter Zone", "Zone stay First", "First stay Zone",
                                    "Zone enter Second", "Zone stay Second"));
    EXPECT_THAT(Step(), ElementsAre("Zone stay First", "First stay Zone", "Zone stay Second"));

    first.SetPosition({2.6f, 0, 0});
    second.SetPosition({0, 0, 900});
    EXPECT_THAT(Step(), ElementsAre("Zone exit First", "First exit Zone", "Zone exit Second"));
    EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(Contacts, ActivationEntersWhereTheObjectIsPlacedAndDeactivationRaisesNoExit) {
    AddZone();
    SceneObject& pooled = Add("Pooled", "SphereCollider: {}");
    EXPECT_THAT(Step(), ElementsAre("Zone enter Pooled", "Zone stay Pooled"));

    // Going off and on between two steps raises no exit, but the contact begins anew with an
    // enter.
    pooled.SetActive(false);
    pooled.SetActive(true);
    EXPECT_THAT(Step(), ElementsAre("Zone enter Pooled", "Zone stay Pooled"));

    pooled.SetActive(false);
    EXPECT_THAT(Step(), IsEmpty());

    pooled.SetActive(true);
    // The ray starts inside the zone, at 1.5 of its 2, and so ignores it; the hit is the sphere,
    // found before any step has run since it was activated.
    EXPECT_TRUE(physics::Raycast({0, 1.5f, 0}, -UP, 5));
    pooled.GetTransform().SetPosition({50, 0, 0});
    EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(Contacts, CallbacksMayHideSpawnAndThrow) {
    AddZone().GetComponent<ContactWitness>()->onEnter = [this](Collider& other) {
        if (other.Name() != "Hidden") throw std::runtime_error("careless");
        other.Owner().SetActive(false);
        // Colliders added from inside a callback can make collections grow while the step is still
        // raising events. They stand at x = 50, out of the zone's reach.
        for (int count = 0; count < 50; ++count) Add("Far", "SphereCollider: {}", {50, 5.0f * count, 0});
    };
    Add("Hidden", "SphereCollider: {}", {1, 0, 0});
    Add("Next", "SphereCollider: {}", {-1, 0, 0});

    // Hidden gets no stay because its own enter switched it off, while Next gets one although its
    // enter threw.
    EXPECT_THAT(Step(), ElementsAre("Zone enter Hidden", "Zone enter Next", "Zone stay Next"));
    EXPECT_THAT(game.TakeErrors(), ElementsAre(testing::HasSubstr("careless")));
}

TEST_F(Contacts, SolidsHitOnceAndCollidersAddedOrChangedAtRunTimeCount) {
    Add("Wall", "BoxCollider: {}, ContactWitness: {}");
    BoxCollider& box = Add("Crate", "", {2, 0, 0}).AddComponent<BoxCollider>();
    EXPECT_THAT(Step(), IsEmpty());

    // The box now reaches from x = 0 to 4 and so into the wall at the origin.
    box.SetSize(Vec3(4));
    EXPECT_THAT(Step(), ElementsAre("Wall hit Crate"));
    EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(Contacts, ShapesAreTestedExactlyAndNotByTheirBounds) {
    struct Case {
        const char* collider;
        Vec3 degrees;
        Vec3 touching;
        Vec3 apart;
    };
    // The zone's faces are 2 from its centre. A radius of 1 touches an edge when 0.7 away both
    // ways, as 0.7 * 1.414 is 0.99, and misses at 0.72, which gives 1.02, though the bounds still
    // overlap. The flat box, tilted by 2 degrees, sinks 0.07 over a length of 2: from 2.05 it dips
    // to 1.98, inside the zone, but from 2.1 only to 2.03.
    const Case cases[] = {
        {"SphereCollider: {radius: 1}", {}, {2.7f, 2.7f, 0}, {2.72f, 2.72f, 0}},
        {"BoxCollider: {size: 2}", {0, 45, 0}, {2.69f, 0, 2.69f}, {2.72f, 0, 2.72f}},
        {"BoxCollider: {size: [6, 0, 6]}", {2, 0, 0}, {0, 2.05f, 0}, {0, 2.1f, 0}},
        {"CapsuleCollider: {radius: 1, height: 6}", {}, {2.7f, 0, 2.7f}, {2.72f, 0, 2.72f}},
        {"CapsuleCollider: {radius: 1, height: 6}", {0, 0, 90}, {4.7f, 2.7f, 0}, {4.72f, 2.72f, 0}},
    };
    const Vec3 far(0, 0, 900);
    AddZone().GetTransform().SetPosition(far);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.collider);
        SceneObject& shape = Add("Shape", each.collider, far + each.apart, each.degrees);
        EXPECT_THAT(Step(), IsEmpty());
        shape.GetTransform().SetPosition(far + each.touching);
        EXPECT_THAT(Step(), ElementsAre("Zone enter Shape", "Zone stay Shape"));
        // Deactivation writes no exit, so the next case starts with an empty list and no other
        // shape in the zone.
        shape.SetActive(false);
    }
}

TEST_F(Contacts, AMovingCrowdReportsExactlyThePairsThatOverlap) {
    Transform& carrier = SceneObject::Create("Carrier").GetTransform();
    std::vector<Ref<Collider>> crowd;
    for (int index = 0; index < 30; ++index) {
        SceneObject& ball = Add(fmt::format("B{}", index), "SphereCollider: {isTrigger: true}, ContactWitness: {}",
                                random::InsideUnitSphere() * 3.0f);
        ball.GetTransform().SetParent(carrier);
        crowd.push_back(ball.GetComponent<Collider>());
    }

    for (int step = 0; step < 100; ++step) {
        carrier.Translate({0, 0, step == 50 ? -900 : 0.2f});
        // The first twenty also move on their own, while the last ten move only with the carrier.
        for (int index = 0; index < 20; ++index) {
            crowd[index]->GetTransform().Translate(random::InsideUnitSphere() * 0.3f);
        }
        SceneObject& toggled = crowd[random::Range(0, 30)]->Owner();
        toggled.SetActive(!toggled.IsActive());

        // The reference is worked out pair by pair before Step, from the same places the step will
        // see. A pair counts in both directions, since every ball has a witness.
        std::set<std::string> expected;
        for (const Ref<Collider>& a : crowd) {
            for (const Ref<Collider>& b : crowd) {
                if (a == b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
                if (a->WorldShape().Overlaps(b->WorldShape())) expected.insert(a->Name() + " stay " + b->Name());
            }
        }
        std::vector<std::string> stays = Step();
        // Enters and exits depend on the step before; stays alone name every overlapping pair, as
        // a new contact gets its stay at once.
        std::erase_if(stays, [](const std::string& line) { return line.find("stay") == std::string::npos; });
        ASSERT_THAT(stays, testing::UnorderedElementsAreArray(expected)) << "step " << step;
    }
}

TEST_F(Contacts, ShapesWithNoSizeOrNoPlaceTouchNothing) {
    AddZone();
    Add("Flat", "BoxCollider: {size: 0}");
    Add("Dot", "SphereCollider: {radius: 0}");
    Add("Odd", "SphereCollider: {}").GetComponent<SphereCollider>()->SetRadius(NOT_A_NUMBER);
    Transform& lost = Add("Lost", "BoxCollider: {}, RigidBody: {}").GetTransform();
    lost.SetLocalPosition({NOT_A_NUMBER, 0, 0});
    EXPECT_THAT(Step(), IsEmpty());
    // The ray starts inside the zone and so ignores it; a hit could only come from one of the
    // shapes without size or place.
    EXPECT_FALSE(physics::Raycast({0, 1, 0}, -UP, 5));

    lost.SetLocalPosition({});
    EXPECT_THAT(Step(), ElementsAre("Zone enter Lost", "Zone stay Lost"));
}

TEST_F(Contacts, ABoxFitsWhatItsObjectAndItsChildrenDraw) {
    MeshData triangle;
    triangle.vertices.resize(3);
    triangle.vertices[1].position = {2, 0, 0};
    triangle.vertices[2].position = {0, 4, 1};
    triangle.indices = {0, 1, 2};
    Mesh mesh(triangle);

    SceneObject& scrap = Add("Scrap", "", {5, 0, 5}, {0, 30, 0});
    scrap.GetTransform().SetLocalScale(Vec3(3));
    scrap.AddComponent<MeshRenderer>().SetSharedMesh(mesh);
    SceneObject& part = SceneObject::Create("Part", scrap.GetTransform());
    part.GetTransform().SetLocalPosition({0, 0, 1});
    part.AddComponent<MeshRenderer>().SetSharedMesh(mesh);

    BoxCollider& box = scrap.AddComponent<BoxCollider>();
    box.FitToMesh();
    // In scrap's own space its triangle spans z from 0 to 1 and the part's from 1 to 2, together 0
    // to 2: centre 1, size 2. The position, turn and scale of scrap itself do not enter.
    EXPECT_THAT(box.Center(), test::Near({1, 2, 1}));
    EXPECT_THAT(box.Size(), test::Near({2, 4, 2}));
}

using Rays = Contacts;

TEST_F(Rays, GiveTheNearestHitOnTheirLayersAndIgnoreWhatTheyStartIn) {
    AddZone();
    Add("Far", "BoxCollider: {size: 2}", {0, 0, 20}, {0, 45, 0}).SetLayer(31);
    Add("Ball", "SphereCollider: {radius: 1, isTrigger: true}", {0, 0, 10}).SetLayer(6);
    Add("Post", "CapsuleCollider: {}", {0, 0, 15}).SetLayer(9);

    const auto cast = [](float maxDistance, std::uint32_t mask) {
        // The direction has length 3, yet distances come out in world units: 10 - 1 gives 9.0 for
        // Ball, not 3.0.
        const std::optional<RayHit> hit = physics::Raycast({}, FORWARD * 3.0f, maxDistance, mask);
        return hit ? fmt::format("{} {:.1f} {:.1f}", hit->collider->Name(), hit->distance, hit->point.z) : "none";
    };
    EXPECT_EQ(cast(std::numeric_limits<float>::infinity(), physics::ALL_LAYERS), "Ball 9.0 9.0");
    EXPECT_EQ(cast(50, 1u << 9 | 1u << 31), "Post 14.5 14.5");
    // Turned by 45 degrees, the box points an edge at the ray: 20 - 1.414 gives 18.6.
    EXPECT_EQ(cast(50, 1u << 31), "Far 18.6 18.6");
    EXPECT_EQ(cast(8.9f, physics::ALL_LAYERS), "none");
    EXPECT_EQ(cast(NOT_A_NUMBER, physics::ALL_LAYERS), "none");
    EXPECT_FALSE(physics::Raycast({}, {}, 50));
    EXPECT_FALSE(physics::Raycast(Vec3(NOT_A_NUMBER), FORWARD, 50));
}

TEST_F(Rays, SeeAParentsMoveAndScaleBeforeAnyStep) {
    Transform& deck = SceneObject::Create("Deck").GetTransform();
    Add("Floor", "BoxCollider: {size: [7, 1, 7], center: [0, -0.5, 0]}").GetTransform().SetParent(deck);
    Step();

    // The step above has already seen the floor at its old place, so these rays must follow the
    // parent without another step.
    deck.SetPosition({0, 0, 900});
    EXPECT_FALSE(physics::Raycast({0, 5, 0}, -UP, 8));
    EXPECT_TRUE(physics::Raycast({3.49f, 5, 900}, -UP, 8));
    // The floor is 7 wide and ends at 3.5; at twice the scale it ends at 7, so 6.9 hits.
    EXPECT_FALSE(physics::Raycast({3.51f, 5, 900}, -UP, 8));
    deck.SetLocalScale(Vec3(2));
    EXPECT_TRUE(physics::Raycast({6.9f, 5, 900}, -UP, 8));
}

}  // namespace
