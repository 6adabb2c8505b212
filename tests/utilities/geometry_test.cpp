/*
 * Checks the geometry helpers against the scene's own transforms or against hand-worked numbers:
 * rigid and scaled transforms, rotation axes, bounds, planes, closest points, a linear solver and
 * the bounds and drawing of a model's meshes. Several checks go out and back through a space, so a
 * mistake in either direction shows. Those that touch scene objects create a TestEngine first, and
 * the objects live in it.
 */
#include "engine/render/assets/mesh.h"
#include "engine/render/draw.h"
#include "engine/render/mesh_renderer.h"
#include "support/test_engine.h"
#include "utilities/geometry/mesh_extensions.h"
#include "utilities/geometry/sim_eq_solver.h"

namespace {

using namespace engine;
using namespace MathHelper;
using test::Near;

// Turns forward (z) onto right (x), which swaps the x and z extents of a box.
const Quat QUARTER_TURN = AngleAxis(90, {0, 1, 0});

TEST(Geometry, ASimpleTransformAgreesWithTheSceneTransform) {
    test::TestEngine game;
    Transform& scene = SceneObject::Create("Thing").GetTransform();
    scene.SetLocalPose({1, 2, 3}, Euler({20, 50, 70}), Vec3(1));
    const SimpleTransform simple = scene;
    const Bounds box{{4, 5, 6}, {1, 2, 3}};
    EXPECT_THAT(simple.TransformPoint(box.center), Near(scene.TransformPoint(box.center)));
    EXPECT_THAT(InverseTransformBounds(simple, box).center, Near(scene.InverseTransformPoint(box.center)));
    EXPECT_THAT(TransformExtents(simple, box.extents), Near(TransformExtents(scene, box.extents)));
    EXPECT_THAT(InverseTransformExtents(simple, box.extents), Near(InverseTransformExtents(scene, box.extents)));

    Vec3 position;
    Quat rotation;
    InvertTransform(simple.position(), simple.rotation(), position, rotation);
    // The position and rotation are inputs and outputs of the same call, so the function must cope
    // with results overwriting its arguments. Combining a transform with its inverse gives the
    // identity, which leaves the box centre where it was.
    CombineTransforms(simple.position(), simple.rotation(), position, rotation, position, rotation);
    EXPECT_THAT(position + rotation * box.center, Near(box.center));
}

TEST(Geometry, WritingAnAxisTurnsTheOthersAsLittleAsItCan) {
    VeltoEngine::Rotation3d rotation;
    EXPECT_EQ(rotation.ToString(), "[(1.00, 0.00, 0.00),(0.00, 1.00, 0.00),(0.00, 0.00, 1.00)]");
    // Forward swings from z to x about the up axis, which carries right from x to -z and leaves up
    // alone.
    rotation._pForward(RIGHT);
    EXPECT_THAT(rotation[0], Near(-FORWARD));
    EXPECT_THAT(rotation._pTransposedRight(), Near(FORWARD));
    rotation._pUp(RIGHT);
    // Forward was lying along x. Tipping up onto x pushes forward down to -y.
    EXPECT_THAT(rotation[2], Near(-UP));
    EXPECT_THROW(rotation.At(0, 3), std::out_of_range);

    test::TestEngine game;
    TransformRotationWrapper wrapper(SceneObject::Create("Thing").GetTransform());
    wrapper._pRight(FORWARD);
    EXPECT_THAT(wrapper._pForward(), Near(-RIGHT));
}

TEST(Geometry, BoxesAndPlanesComeBackFromAScaledSpace) {
    test::TestEngine game;
    Transform& space = SceneObject::Create("Space").GetTransform();
    space.SetLocalPose({10, 0, 0}, QUARTER_TURN, Vec3(2));
    const Bounds moved = TransformBounds(space, {{0, 0, 1}, {1, 2, 3}});
    // The centre (0, 0, 1) is doubled, turned to (2, 0, 0) and moved by 10. The extents (1, 2, 3)
    // double to (2, 4, 6), then x and z swap.
    EXPECT_THAT(moved.center, Near({12, 0, 0}));
    EXPECT_THAT(moved.extents, Near({6, 4, 2}));
    EXPECT_THAT(InverseTransformBounds(space, moved).extents, Near({1, 2, 3}));

    const Plane wall = TransformPlane(space, Plane::Through({0, 0, 3}, FORWARD));
    // The normal times the negated distance is the plane's point nearest the origin. Here z = 3
    // becomes 6 along x, plus 10.
    EXPECT_THAT(wall.normal * -wall.distance, Near({16, 0, 0}));
    const Plane back = InverseTransformPlane(space, wall);
    EXPECT_THAT(back.normal * -back.distance, Near({0, 0, 3}));
    // Where the direction has a zero component, the positive side of the box is chosen.
    EXPECT_EQ(GetBoxMaxCorner({}, -UP), Vec3(1, -1, 1));
    EXPECT_THAT(Vec3(RotateExtents2({2, 1}, PI / 2), 0), Near({1, 2, 0}));
}

TEST(Geometry, ClosestPoints) {
    const std::pair<Vec3, Vec3> cases[] = {{{2, 1, 0}, {2, 0, 0}}, {{-3, 0, 0}, {}}, {{12, 1, 0}, {10, 0, 0}}};
    for (const auto& [point, nearest] : cases)
        EXPECT_THAT(ClosestPointOnLineSegment(point, {}, {10, 0, 0}), Near(nearest));

    float a = 1, b = 1;
    EXPECT_TRUE(ClosestPointOnLines({}, RIGHT * 2.0f, {4, 1, 5}, {1, 0, 1}, a, b));
    // Results are multiples of the given directions, not lengths: -0.5 * (2, 0, 0) and (4, 1, 5) -
    // 5 * (1, 0, 1) meet at x = -1, one unit apart in y.
    EXPECT_THAT(Vec3(a, b, 0), Near({-0.5f, -5, 0}));
    // Parallel lines have no single closest pair, so the call fails and zeroes both outputs.
    EXPECT_FALSE(ClosestPointOnLines({}, RIGHT, UP, RIGHT, a, b) || a != 0 || b != 0);
    EXPECT_FALSE(ClosestPointOnLine(UP, {}, {}, b));
}

TEST(Geometry, TheSolverTakesOnlySquareRegularSystems) {
    // Each row ends with its constant, so n rows need n + 1 columns. The refused systems are, in
    // order, one with dependent rows, one with no constants and one with rows of unequal length.
    SimEqSolver solver;
    EXPECT_FALSE(solver.Solve({{1, 2, 3}, {2, 4, 6}}));
    EXPECT_FALSE(solver.Solve({{1, 0}, {0, 1}}));
    EXPECT_FALSE(solver.Solve({{1, 0, 1}, {0, 1}}));
    EXPECT_THAT(solver.Solve({{1, 2, 3, 14}, {0, 5, 1, 13}, {4, 0, 2, 10}}),
                testing::Pointee(testing::Pointwise(testing::FloatNear(1e-4f), {1.0f, 2.0f, 3.0f})));
}

TEST(Geometry, AnObjectsActiveMeshesAreOneModel) {
    test::TestEngine game;
    Mesh mesh(MeshData{.vertices = {{.position = Vec3(-0.5f)}, {.position = Vec3(0.5f)}, {}}, .indices = {0, 1, 2}});
    SceneObject& model = SceneObject::Create("Model");
    model.AddComponent<MeshRenderer>();
    model.GetTransform().SetLocalPose({5, 5, 5}, QUARTER_TURN, Vec3(3));
    for (const float x : {10.0f, -10.0f}) {
        SceneObject& part = SceneObject::Create("Part", model.GetTransform());
        part.AddComponent<MeshRenderer>().SetSharedMesh(mesh);
        part.GetTransform().SetLocalPosition({x, 0, 0});
        part.SetLayer(6);
        part.SetActive(x > 0);
    }
    // The active part spans 9.5 to 10.5 in x, yet the minimum is 0, so the box reaches back to the
    // model's origin. The inactive part at -10 adds nothing, nor does the model's own pose.
    EXPECT_THAT(Extensions::GetLocalMeshBounds(model).Min(), Near({0, -0.5f, -0.5f}));
    EXPECT_THAT(Extensions::GetLocalMeshBounds(model).Max(), Near({10.5f, 0.5f, 0.5f}));

    Extensions::Draw(nullptr, Mat4(1));
    Extensions::Draw(model, UP, {}, Vec3(2));
    Extensions::Draw(model, model.GetTransform(), nullptr, 5);
    const auto& drawn = draw::ThisFrame().meshes;
    ASSERT_EQ(drawn.size(), 2u);
    // The given pose replaces the model's own: 10 * 2 along x, plus 1 up. Without a layer argument
    // the part keeps its layer 6, and an explicit 5 overrides it.
    EXPECT_THAT(Vec3(drawn[0].matrix[3]), Near({20, 1, 0}));
    EXPECT_EQ(std::pair(drawn[0].layer, drawn[1].layer), std::pair(6, 5));
}

}  // namespace
