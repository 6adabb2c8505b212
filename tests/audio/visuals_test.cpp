/*
 * Runs the visual behaviours and the mesh builders on small scenes and compares the resulting
 * transforms, points, vertices and enabled flags. Behaviours do their work in engine frames, so
 * their tests change the scene, step the game and then look. The mesh builders work directly
 * within the call.
 */
#include "audio/meshes/flat_mesh_creator.h"
#include "audio/meshes/mesh_combiner.h"
#include "audio/visuals/culling_group_manager.h"
#include "engine/render/effects/lines.h"
#include "engine/render/mesh_renderer.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using test::Near;
using testing::ElementsAre;
using VeltoEngine::FlatMeshCreator;

TEST(CullingGroupManager, HidesTheMembersItFoundWhileTheyAreOutOfView) {
    test::TestEngine game;
    Transform& camera = game.Spawn("components: {Camera: }").GetTransform();
    const auto addProp = [&](const std::string& z) {
        return game
            .Spawn("{position: [0, 0, " + z +
                   "], components: {CullingGroupMember: }, "
                   "children: [{name: Look, components: {MeshRenderer: }}]}")
            .GetComponentInChildren<Renderer>();
    };
    // The camera looks along positive z from the origin. The grazing prop's centre is 5 units
    // behind it, yet the prop counts as visible, so more than the centre is tested.
    const Ref<Renderer> ahead = addProp("50"), behind = addProp("-50"), grazing = addProp("-5"),
                        doomed = addProp("-60");
    game.Spawn("components: {CullingGroupManager: }");
    game.Step(5);
    // Joins after the manager has gathered its members, so it is not managed and stays enabled
    // even when the camera turns away from it.
    const Ref<Renderer> late = addProp("50");
    EXPECT_TRUE(ahead->IsEnabled() && grazing->IsEnabled());
    EXPECT_FALSE(behind->IsEnabled());

    // The manager gets a frame with a destroyed member before the camera turns, and has to go on
    // serving the others.
    Destroy(doomed->GetTransform().Root().Owner());
    game.Step();
    camera.SetRotation(AngleAxis(180, UP));
    game.Step();
    EXPECT_TRUE(behind->IsEnabled() && late->IsEnabled());
    EXPECT_FALSE(ahead->IsEnabled());
}

TEST(Visuals, BillboardsTakeTheCamerasOrientation) {
    test::TestEngine game;
    const Transform& face = game.Spawn("components: {FaceCamera: }").GetTransform();
    const Transform& look = game.Spawn("{position: [9, 0, 0], components: {LookAtCamera: }}").GetTransform();
    // A frame without a camera, which both behaviours must get through before one appears.
    game.Step();
    const Transform& camera = game.Spawn("{rotation: [40, 30, 10], components: {Camera: }}").GetTransform();
    game.Step();
    EXPECT_LT(Angle(face.Rotation(), camera.Rotation()), 0.1f);
    // The object sits 9 units to the side and still copies the camera's rotation instead of aiming
    // at its position.
    EXPECT_LT(Angle(look.Rotation(), camera.Rotation()), 0.1f);
}

TEST(Visuals, RotatorsTurnAtTheirRates) {
    test::TestEngine game;
    const Transform& slow = game.Spawn("{rotation: [20, 5, 0], components: {RotateY: }}").GetTransform();
    const Transform& busy = game.Spawn("components: {RotateUIElement: {speed: 0.125}}").GetTransform();
    game.Run(2);
    // Two seconds turn it from 5 to 7 degrees, one degree per second, and the tilt of 20 stays.
    EXPECT_NEAR(Angle(slow.Rotation(), Euler({20, 7, 0})), 0, 0.1f);
    // This speed counts turns per second: 2 * 0.125 is a quarter turn, which takes right to up.
    EXPECT_THAT(busy.Right(), Near(UP, 0.02f));
}

TEST(Visuals, AnArcRisesByTheSquareOfItsAmplitude) {
    test::TestEngine game;
    SceneObject& root = game.Spawn(R"(
children:
  - {name: Arc, components: {LineRenderer: , ArcRender: {endPointTransform: ../End}}}
  - {name: End, position: [5, 0, 0]}
  - {name: Loose, components: {LineRenderer: , ArcRender: }})");
    game.Step(2);
    // Loose has no end point and reports this once, although two frames have run.
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre("No Endpoint Transform assigned to Arc_Strand component attached to Loose"));
    // A reference to the live points, so the check after the end point moves sees the new ones.
    const std::vector<Vec3>& points = root.GetComponentInChildren<LineRenderer>()->Points();
    ASSERT_EQ(points.size(), 15u);
    EXPECT_THAT(points[10], Near({2.551f, 99.949f, 0}));
    EXPECT_THAT(points.back(), Near({5, 0, 0}));

    // With the end only 0.5 away, the line shrinks to a single point at its start.
    root.GetTransform().Find("End")->SetPosition({0.5f, 0, 0});
    game.Step();
    EXPECT_THAT(points, ElementsAre(Near({0, 0, 0})));
}

TEST(FlatMeshCreator, UsesWholeQuadsAndTilesTheTexture) {
    glm::ivec2 quads;
    // A width of 1.5 needs two quads of width 1, which gives 3 * 2 = 6 vertices. The left edge
    // stays at half the requested width, -0.75, so the right edge lands at 1.25. The texture spans
    // 2 by 4 units, so vertex 1, one unit across and one above the bottom, gets (1/2, 1/4).
    const auto mesh = FlatMeshCreator::CreateMesh({._meshSize = {1.5f, 1}, ._textureSize = {2, 4}}, quads);
    const MeshData& data = mesh->Data();
    EXPECT_EQ(quads, glm::ivec2(2, 1));
    ASSERT_EQ(data.vertices.size(), 6u);
    EXPECT_THAT(data.indices, ElementsAre(0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4));
    EXPECT_THAT(data.vertices[0].position, Near({-0.75f, 0.5f, 0}));
    EXPECT_THAT(data.vertices[5].position, Near({1.25f, -0.5f, 0}));
    EXPECT_THAT(data.vertices[5].normal, Near({0, 0, -1}));
    EXPECT_EQ(data.vertices[1].uv, Vec2(0.5f, 0.25f));
    // A quad without width could not fill the mesh, so it is refused.
    EXPECT_THROW(FlatMeshCreator::CreateMesh({._quadSize = {0, 1}}, quads), std::invalid_argument);
}

TEST(MeshCombiner, MergesTheChildrenOnlyInAnEditor) {
    test::TestEngine game;
    glm::ivec2 quads;
    const auto quad = FlatMeshCreator::CreateMesh({}, quads);
    SceneObject& root = game.Spawn(R"(
position: [7, 0, 0]
components: {MeshRenderer: , MeshCombiner: }
children:
  - {name: A, components: {MeshRenderer: }}
  - {name: B, position: [0, 3, 0], components: {MeshRenderer: }})");
    // The root gets a quad as well, but the combined mesh has 4 triangles, the two each of A and
    // B.
    for (const auto& renderer : root.GetComponentsInChildren<MeshRenderer>()) renderer->SetSharedMesh(*quad);
    MeshCombiner& combiner = *root.GetComponent<MeshCombiner>();
    EXPECT_FALSE(combiner.CombineChildMeshObjects());

    // The flag is static, so it applies to every combiner from here on.
    MeshCombiner::isInEditor = true;
    const Ref<Mesh> combined = combiner.CombineChildMeshObjects();
    EXPECT_EQ(combined, root.GetComponent<MeshRenderer>()->SharedMesh());
    EXPECT_EQ(combined->TriangleCount(), 4);
    // Bounds are relative to the root: B sits 3 up and reaches half a unit further, and the root's
    // own 7 does not show.
    EXPECT_THAT(combined->LocalBounds().Max(), Near({0.5f, 3.5f, 0}));
    EXPECT_THAT(root.GetTransform().Position(), Near({7, 0, 0}));
    EXPECT_FALSE(FindByName("B"));
}

}  // namespace
