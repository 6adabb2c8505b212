/*
 * Builds models from short YAML texts and checks the resulting meshes, scene objects, materials
 * and error messages. Most tests are tables that pair a text with a value worked out by hand, such
 * as a volume, a box or a part of an error. Load writes a text as a new asset and loads it, while
 * the tests of pieces and materials spawn objects with a ModelRenderer and look the pieces up by
 * path. Errors gather in the TestEngine until TakeErrors empties them.
 */
#include "engine/render/model/model.h"

#include "engine/assets/assets.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using test::Near;

Ref<Model> Load(const std::string& fields) {
    static int count = 0;
    const std::string name = fmt::format("models/test{}", ++count);
    test::WriteContent(name, "{asset: Model, " + fields + "}");
    return LoadAsset<Model>(name);
}

/// Negative for a mesh that is inside out. Taken from far away, so that a hole or one flipped triangle spoils it.
double Volume(const MeshData& mesh) {
    // Each triangle spans a tetrahedron with the origin, whose signed volume is dot(a, cross(b,
    // c)) / 6. In a closed mesh the parts outside the solid cancel out. The sum is kept in doubles
    // because the offset makes the terms large compared with the result.
    double volume = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto at = [&](size_t n) {
            return glm::dvec3(mesh.vertices[mesh.indices[i + n]].position) + glm::dvec3(70, 50, 30);
        };
        volume += glm::dot(at(0), glm::cross(at(1), at(2))) / 6;
    }
    return volume;
}

TEST(Model, SolidsAreClosedAndFaceOutward) {
    test::TestEngine game;
    // The volumes follow from the usual formulas. The capsule's height includes its caps: a
    // cylinder of height 2 gives 2 pi and the two half spheres 4 pi / 3, together 10 pi / 3. The
    // lathe's profile is a disc of height 1, pi, inside a ring from radius 1 to 2 of height 2, 6
    // pi. The box mirrored in x and z counts four times, which fails if a mirrored copy keeps its
    // winding and counts as negative.
    const std::pair<const char*, double> cases[] = {
        {"box: [1, 2, 3], bevel: 0", 6},
        {"box: 2, bevel: 0.1", 7.885},
        {"box: 2, bevel: 0, taper: 0", 8.0 / 3},
        {"box: 1, bevel: 0, at: [2, 0, 0], rot: [10, 20, 30], mirror: xz", 4},
        {"cylinder: [1, 2], sides: 64, bevel: 0.02, axis: x", 2 * PI},
        {"cone: [1, 3], sides: 64", PI},
        {"sphere: [1, 2, 3], sides: 64", 8 * PI},
        {"dome: 1, sides: 64", 2 * PI / 3},
        {"rock: 1, detail: 3, rough: 0.001", 4 * PI / 3},
        {"capsule: [1, 4], sides: 64", 10 * PI / 3},
        {"torus: [2, 0.5], sides: 64, detail: 64", PI * PI},
        {"lathe: [[0, 0], [2, 0], [2, 2], [1, 2], [1, 1], [0, 1]], sides: 64", 7 * PI},
        {"extrude: [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], depth: 2, bevel: 0.02", 6},
        {"extrude: [[0, 1], [1, 2], [1, 0]], symmetric: true, depth: 1", 3},
        {"wedge: [2, 1, 3]", 3},
        {"tube: [[0, 0, 0], [0, 0, 2], [0, 0, 4]], radius: 1, sides: 64", 4 * PI},
        {"beam: [[0, 0, 0], [3, 4, 0]], size: [1, 2], bevel: 0", 10}};
    for (const auto& [fields, volume] : cases) {
        // The 1.5 percent leaves room for flat facets and small bevels; 64 sides lose about 0.16
        // percent of a circle's area.
        EXPECT_NEAR(Volume(Load(fields)->WholeMesh().Data()), volume, volume * 0.015) << fields;
    }
}

TEST(Model, CopiesGoWhereTheirKeysSay) {
    test::TestEngine game;
    // A box of 2 reaches 1 to each side of its centre. A row is centred, so three boxes 2 apart
    // stand at -2, 0 and 2 and span -3 to 3, whereas repeat starts at the original: its second box
    // stands at y = 5, twice as large, and reaches 7. In places, the last two numbers are a turn
    // about y and a scale: [0, 0, 4] becomes 8 along z, then 8 along x, and lands at 10 + 8 = 18.
    const std::tuple<const char*, Vec3, Vec3> cases[] = {
        {"row: [3, [2, 0, 0]]", {-3, -1, -1}, {3, 1, 1}},
        {"repeat: {count: 2, step: [0, 5, 0], grow: 2}", {-2, -1, -2}, {2, 7, 2}},
        {"grid: [[2, 1, 3], [4, 0, 4]]", {-3, -1, -5}, {3, 1, 5}},
        {"at: [0, 4, 0], ring: [4, z]", {-5, -5, -1}, {5, 5, 1}},
        {"at: [0, 0, 4], places: [[10, 0, 0, 90, 2]]", {16, -2, -2}, {20, 2, 2}},
        {"base: true, axis: -z", {-1, -1, -2}, {1, 1, 0}}};
    for (const auto& [fields, min, max] : cases) {
        const Bounds bounds = Load(std::string("box: 2, ") + fields)->WholeMesh().LocalBounds();
        EXPECT_THAT(bounds.Min(), Near(min)) << fields;
        EXPECT_THAT(bounds.Max(), Near(max)) << fields;
    }
}

TEST(Model, AScatterSparesItsClearingAndIsCutIntoSections) {
    test::TestEngine game;
    const MeshData& mesh =
        Load("box: 0.1, scatter: {count: 200, area: [100, 100], clear: [20, 100]}")->WholeMesh().Data();
    // A box has 12 triangles, so 36 indices. The full count shows that copies falling in the
    // clearing are placed elsewhere and not dropped.
    EXPECT_EQ(mesh.indices.size(), 200u * 36);
    // The clearing is 20 wide, so centres keep 10 away from x = 0, and a box of 0.1 reaches at
    // most 0.087 back towards it however it is turned.
    for (const Vertex& vertex : mesh.vertices) ASSERT_GT(std::abs(vertex.position.x), 9.9f);
    // One section around the whole area would have extents of about 50.
    for (const MeshSection& section : mesh.sections) ASSERT_LT(section.extents.x, 6);
}

TEST(Model, RecolouringSwapsAColourWithItsShades) {
    test::TestEngine game;
    const auto colorOf = [](const std::string& fields) { return Load(fields)->WholeMesh().Data().vertices[0].color; };
    // The shade suffix survives the swap: red-2 becomes blue-2, not plain blue. A colour outside
    // the red family, such as wood, stays as it is.
    EXPECT_EQ(colorOf("recolor: {red: blue}, parts: [{box: 1, color: red-2}]"), colorOf("box: 1, color: blue-2"));
    EXPECT_EQ(colorOf("recolor: {red: blue}, parts: [{box: 1, color: wood}]"), colorOf("box: 1, color: wood"));
    EXPECT_LT(colorOf("box: 1, color: blue-2").g, colorOf("box: 1, color: blue").g);
    EXPECT_GT(colorOf("box: 1, color: blue+2").g, colorOf("box: 1, color: blue").g);
}

TEST(Model, PiecesBecomeObjectsAndMirrorImagesChangeSides) {
    test::TestEngine game;
    SceneObject& body = game.Spawn(R"(
components:
  ModelRenderer:
    model:
      parts:
        - piece: ArmR
          at: [1, 2, 0]
          rot: [0, 0, 90]
          mirror: x
          parts:
            - {piece: HandR, at: [0, -1, 0], parts: [{box: 0.2, at: [0.5, 0, 0]}]}
            - {piece: Tool, once: true, active: false}
        - {piece: Wheel, row: [2, [0, 0, 4]]}
overrides:
  ArmR/HandR: {children: [{name: Ring}]}
)");
    Transform& root = body.GetTransform();
    // The arm's turn of 90 degrees about z carries the hand's offset from [0, -1, 0] to [1, 0, 0],
    // so the hand stands at [2, 2, 0]. Ring, added by the override, has no offset of its own.
    EXPECT_THAT(root.Find("ArmR/HandR/Ring")->Position(), Near({2, 2, 0}));
    EXPECT_THAT(root.Find("ArmL/HandL")->Position(), Near({-2, 2, 0}));
    // The mirror image is built into the meshes and positions; a scale of -1 here would pass on to
    // whatever is later attached to the arm.
    EXPECT_THAT(root.Find("ArmL")->LocalScale(), Near(Vec3(1)));
    // The box lies 0.5 along the hand's own x, which the arm's turn points upwards: 2 + 0.5 = 2.5.
    EXPECT_THAT(root.Find("ArmL/HandL")->GetComponent<MeshRenderer>()->WorldBounds().center, Near({-2, 2.5f, 0}));
    EXPECT_FALSE(root.Find("ArmR/Tool")->Owner().IsActiveSelf());
    // A piece marked once belongs to the original side and gets no mirror image.
    EXPECT_FALSE(root.Find("ArmL/Tool"));
    // The two wheels are centred on the object, at z = -2 and 2, and the second copy has 2 added
    // to its name.
    EXPECT_THAT(root.Find("Wheel2")->Position(), Near({0, 0, 2}));
}

TEST(Model, AVariantMayChangeTheModel) {
    test::TestEngine game;
    test::WriteContent("templates/base", "components: {ModelRenderer: render/models#figure}");
    SceneObject& walker = game.Spawn("{template: templates/base, components: {ModelRenderer: render/models#walker}}");
    // A single child shows that no pieces of the base template's figure are left beside the
    // walker's.
    EXPECT_EQ(walker.GetTransform().ChildCount(), 1);
    EXPECT_EQ(walker.GetTransform().Find("Hips")->GetComponent<MeshRenderer>()->SharedMesh()->Name(),
              "render/models#walker:Hips");
}

TEST(Model, AMistakeGivesOneErrorThatSaysWhere) {
    test::TestEngine game;
    const std::pair<const char*, const char*> cases[] = {{"box: 1, colour: red", "colour"},
                                                         {"box: 1, color: mauve", "mauve"},
                                                         {"box: 1, sphere: 1", "one shape"},
                                                         {"parts: [{at: [1, 0, 0]}]", "needs a shape"},
                                                         {"cylinder: [1]", "[radius, height]"},
                                                         {"sphere: 1, sides: 0", "from 3"},
                                                         {"tube: [[0, 0, 0], [0, 0, 0]], radius: 1", "2 different"},
                                                         {"extrude: [[0, 0], [1, 0], [0, 1]]", "depth"},
                                                         {"box: 1, axis: w", "expected x"},
                                                         {"box: 1, row: [1000, 1], ring: 1000", "too many"}};
    for (const auto& [fields, hint] : cases) {
        // Each mistake must leave the model empty and report exactly one error, since ElementsAre
        // refuses further ones that follow from the first. TakeErrors also clears the list for the
        // next case.
        EXPECT_FALSE(Load(fields)) << fields;
        EXPECT_THAT(game.TakeErrors(),
                    testing::ElementsAre(testing::AllOf(testing::HasSubstr(".yaml:1"), testing::HasSubstr(hint))));
    }
    // The two entries contain each other, so loading must notice the circle instead of descending
    // without end.
    test::WriteContent("models/loop", "{asset: Model, entries: {a: {model: '#b'}, b: {model: '#a'}}}");
    EXPECT_FALSE(LoadAsset<Model>("models/loop#a"));
    EXPECT_EQ(game.TakeErrors().size(), 1u);
}

TEST(Material, ARenderersOwnCopyCoversItsPiecesAndNobodyElse) {
    test::TestEngine game;
    SceneObject& first =
        game.Spawn("components: {ModelRenderer: {model: render/models#figure, material: {color: '#FF0000'}}}");
    SceneObject& second = *Instantiate(first);
    const auto colorOfHips = [](SceneObject& figure) {
        return figure.GetTransform().Find("Hips")->GetComponent<Renderer>()->SharedMaterial()->color;
    };
    // Counted after both objects exist, so that the comparison below sees nothing but the copy
    // made by OwnMaterial.
    const size_t listed = GraphicsAsset::All<Material>().size();

    first.GetComponent<Renderer>()->OwnMaterial().color = colors::BLUE;
    EXPECT_EQ(colorOfHips(first), colors::BLUE);
    EXPECT_EQ(colorOfHips(second), colors::RED);
    // One copy serves the renderer and its pieces, not one copy per piece.
    EXPECT_EQ(GraphicsAsset::All<Material>().size(), listed + 1);

    Destroy(first);
    game.Step();
    // The copy goes with its owner once the step has carried out the destruction.
    EXPECT_EQ(GraphicsAsset::All<Material>().size(), listed);
}

}  // namespace
