// Draws offscreen, and checks telling pixels.
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/texture.h"
#include "engine/render/camera.h"
#include "engine/render/display/display.h"
#include "engine/render/display/screen.h"
#include "engine/render/draw.h"
#include "engine/render/effects/outline.h"
#include "engine/render/gl/frame_drawer.h"
#include "engine/render/gl/icons.h"
#include "engine/render/light.h"
#include "engine/render/model/model.h"
#include "engine/render/renderer.h"
#include "engine/system/quality.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using test::Near;

// Colour, from 0 to 1, of the pixel that shows a point of the world. It asks the main camera where
// the point is now, so the camera must still stand where it stood for the picture, and the point
// must be in view.
Vec3 PixelAt(const Picture& picture, Vec3 world) {
    const Vec3 point = Camera::Main()->WorldToScreen(world);
    return Vec3(picture.At(int(point.x), int(point.y))) / 255.f;
}

// Counts pixels whose colours lie more than 8 apart, on a scale of 0 to 255 over all four
// channels, so small rounding differences pass. Both pictures must have the same size, because
// they are compared by index.
int CountDifferences(const Picture& a, const Picture& b) {
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) count += glm::distance(Vec4(a.pixels[i]), Vec4(b.pixels[i])) > 8;
    return count;
}

// Gives each test a display of 180 by 320 pixels and an empty game. The tests place models,
// capture a picture and compare pixels.
class Drawing : public testing::Test {
protected:
    Drawing() { screen::SetSize({180, 320}); }

    // With the camera 20 away and the origin at pixel (90, 160), one unit at z = 0 covers about 14
    // pixels. The black ground makes a missing object show as 0.
    void LookAlongZ() { game.Spawn("{position: [0, 0, -20], components: {Camera: {clearColor: '#000000'}}}"); }
    // The model text is a list of fields that is put in braces here, and the default material is
    // YAML's null.
    SceneObject& Place(const std::string& position, const std::string& model, const std::string& material = "~") {
        return game.Spawn(
            fmt::format("{{position: {}, components: {{ModelRenderer: {{model: {{{}}}, material: {}}}}}}}", position,
                        model, material));
    }

    // Declared before the game, so that it is built first and destroyed last: the scene goes away
    // while the display still exists.
    Display display;
    test::TestEngine game;
};

TEST_F(Drawing, NothingIsMirroredOrInsideOutAtAnyQuality) {
    LookAlongZ();
    Place("[-3, 0, 0]", "box: 2, color: '#FF0000', glow: 1");
    // The white box lies wholly inside the green one, so white shows up if faces are drawn inside
    // out.
    Place("[3, 6, 0]", "box: 2, color: '#00FF00', glow: 1, parts: [{box: 1, color: white}]");
    // A scale of -1 reverses the winding of the triangles, and the disc must face the camera all
    // the same.
    Place("[0, -6, 0]", "disc: 2, axis: -z, color: '#0000FF', glow: 1").GetTransform().SetLocalScale({-1, 1, 1});
    for (const auto& [level, scale] : {std::pair(1, 1.f), {1, 0.625f}, {0, 0.625f}}) {
        quality::SetLevel(level);
        screen::SetRenderScale(scale);
        const Picture picture = display.Capture();
        // Rows count from the bottom: y = 6 lies about 84 pixels above the middle row 160, near
        // 245. The last of the four pixels is the red box's place with left and right exchanged,
        // and must stay black.
        EXPECT_EQ(picture.At(48, 160), glm::u8vec4(255, 0, 0, 255));
        EXPECT_EQ(picture.At(132, 245), glm::u8vec4(0, 255, 0, 255));
        EXPECT_EQ(picture.At(90, 76), glm::u8vec4(0, 0, 255, 255));
        EXPECT_EQ(picture.At(132, 160), glm::u8vec4(0, 0, 0, 255));
    }
}

TEST_F(Drawing, AShadowFallsAwayFromTheSunEvenFromOutOfView) {
    game.Spawn("{position: [0, 20, 0], rotation: [90, 0, 0], components: {Camera: }}");
    // The light falls at 45 degrees towards +x, so the box at x = -12 and height 12 casts its
    // shadow on the origin. The view from above reaches only about 6 to each side, which leaves
    // the box itself out of the picture.
    const Ref<Light> sun = game.Spawn("{rotation: [45, 90, 0], components: {Light: }}").GetComponent<Light>();
    Place("[0, 0, 0]", "plane: [60, 60]");
    Place("[-12, 12, 0]", "box: 2");

    const Picture shadowed = display.Capture();
    EXPECT_LT(PixelAt(shadowed, {0, 0, 0}).r, 0.75f * PixelAt(shadowed, {4, 0, 0}).r);
    sun->SetCastsShadows(false);
    const Picture plain = display.Capture();
    // Without shadows the origin must be as bright as the point that lay in the sun before.
    EXPECT_THAT(PixelAt(plain, {0, 0, 0}), Near(PixelAt(shadowed, {4, 0, 0}), 0.02f));
}

TEST_F(Drawing, ShadowsHoldStillOnAMovingAnchor) {
    SceneObject& cart = game.Spawn(R"(
components:
  ShadowAnchor:
  ModelRenderer: {model: {parts: [{plane: [60, 60]}, {model: render/models#lamp, ring: 7, at: [2, 0, 0]}]}}
children: [{position: [0, 12, -9], rotation: [50, 0, 0], components: {Camera: }}]
)");
    const Picture before = display.Capture();
    // The camera is a child of the cart, so floor, lamps and view move together and the picture
    // should stay the same. The uneven distances would make shadow edges crawl if their grid did
    // not follow the anchor. 20 pixels are allowed to differ out of 57,600.
    cart.GetTransform().Translate({0.013f, 0, 3.217f});
    EXPECT_LT(CountDifferences(before, display.Capture()), 20);
}

TEST_F(Drawing, FogTransparencyAndDrawOrder) {
    LookAlongZ();
    Place("[0, 0, 80]", "plane: [10, 10], axis: -z, color: '#FF0000', glow: 1");
    // The red plane is 100 from the camera, halfway between 50 and 150, so it is half fog: half
    // red and half blue.
    SceneFog() = {colors::BLUE, 50, 150};
    EXPECT_THAT(PixelAt(display.Capture(), {}), Near({0.5f, 0, 0.5f}, 0.02f));

    SceneFog() = {};
    Place("[0, 0, 0]", "plane: [2, 2], axis: -z", "{color: [0, 1, 0, 0.5], blend: ALPHA, lit: false}");
    // Placed after the green plane but farther away, so the expected mix of half green over blue
    // needs sorting from back to front, not by order of creation.
    SceneObject& behind = Place("[0, 0, 5]", "plane: [2, 2], axis: -z", "{color: [0, 0, 1], blend: ALPHA, lit: false}");
    EXPECT_THAT(PixelAt(display.Capture(), {}), Near({0, 0.5f, 0.5f}, 0.02f));
    // The higher queue draws the blue plane last in spite of its distance. It covers the green
    // one, which therefore must not have written depth.
    behind.GetComponent<Renderer>()->OwnMaterial().queue = 4000;
    EXPECT_THAT(PixelAt(display.Capture(), {}), Near({0, 0, 1}, 0.02f));
}

TEST_F(Drawing, AnOutlineRimsItsObjectWhileEnabled) {
    LookAlongZ();
    Outline& outline = Place("[0, 0, 0]", "box: [4, 4, 0.2], color: '#FF0000', glow: 1").AddComponent<Outline>();
    outline.SetWidth(18);
    const Picture picture = display.Capture();
    EXPECT_THAT(PixelAt(picture, {1.8f, 0, 0}), Near({1, 0, 0}));
    // The box ends at x = 2, so 2.15 lies about 2 pixels outside it, where the white rim shows
    // and, once the outline is disabled, the black ground.
    EXPECT_THAT(PixelAt(picture, {2.15f, 0, 0}), Near({1, 1, 1}));
    outline.SetEnabled(false);
    EXPECT_THAT(PixelAt(display.Capture(), {2.15f, 0, 0}), Near({0, 0, 0}));
}

TEST_F(Drawing, OneFrameDrawingShowsForOneFrame) {
    LookAlongZ();
    Material paint(*LoadResource<Shader>("DebugDrawShader"));
    paint.color = colors::GREEN;
    draw::Quads(std::array<Vec3, 4>{{{-4, -1, 0}, {-2, -1, 0}, {-2, 1, 0}, {-4, 1, 0}}}, paint);
    draw::MeshOnce(LoadAsset<Model>("render/models#puff")->WholeMesh(), Compose({3, 0, 0}, {}, Vec3(2)), paint);
    draw::Line({0, -5, 0}, {0, 5, 0}, colors::RED);
    const Picture picture = display.Capture();
    EXPECT_THAT(PixelAt(picture, {-3, 0, 0}), Near({0, 1, 0}));
    EXPECT_THAT(PixelAt(picture, {3, 0, 0}), Near({0, 1, 0}));
    // Less than full red is accepted, since a thin line may share its pixel with the ground.
    EXPECT_GT(PixelAt(picture, {0, 3, 0}).r, 0.4f);

    game.Step();
    // After one step none of the three drawings is left, so the picture is plain black.
    EXPECT_EQ(CountDifferences(display.Capture(), Picture(screen::Size(), colors::BLACK)), 0);
}

TEST_F(Drawing, ATextureDrawnSmallShowsTheMeanOfItsTexels) {
    LookAlongZ();
    Picture checks({64, 64}, colors::RED);
    for (int y = 0; y < 64; ++y) {
        // The first column shifts by one on odd rows, so red and blue alternate in both
        // directions.
        for (int x = y % 2; x < 64; x += 2) checks.At(x, y) = {0, 0, 255, 255};
    }
    Texture texture(std::move(checks));
    Material paint(*LoadResource<Shader>("DebugDrawShader"));
    paint.texture = texture;
    // Drawn from both sides, so the test does not depend on the order of the corners.
    paint.twoSided = true;
    MeshData square;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        // One unit wide, the square covers about 14 pixels, so more than 4 texels fall on a pixel.
        // Reading one of them would give pure red or pure blue.
        square.vertices.push_back({.position = Vec3(corner - 0.5f, 0), .uv = corner});
    }
    square.CloseQuad();
    square.EndSection();
    Mesh mesh(std::move(square));
    draw::MeshOnce(mesh, Mat4(1), paint);
    // A far smaller level of the texture, whose every texel is half of each colour.
    EXPECT_THAT(PixelAt(display.Capture(), {0, 0, 0}), Near({0.5f, 0, 0.5f}, 0.08f));
}

TEST_F(Drawing, AJointedCrowdIsInstancedInFewCalls) {
    LookAlongZ();
    SceneObject& first = game.Spawn("components: {ModelRenderer: render/models#walker}");
    const Vec3 shirt = PixelAt(display.Capture(), {0, 1.3f, 0});
    const int trianglesOfOne = display.Stats().sceneTriangles;
    // Together with the first this makes 200 figures in view: layers of 5 by 5, from z = 10 to 24,
    // behind the first at z = 0. The integer divisions pick row and layer.
    for (int i = 1; i < 200; ++i) Instantiate(first, {.position = Vec3(i % 5 - 2, i / 5 % 5 - 2, 5 + i / 25) * 2.f});
    // This one stands behind the camera and must add no triangles to the count of 200 below.
    Instantiate(first, {.position = Vec3(0, 0, -50)});

    // The nearest figure still covers this pixel, so instancing must not give it the pose or
    // colours of another.
    EXPECT_THAT(PixelAt(display.Capture(), {0, 1.3f, 0}), Near(shirt, 0.05f));
    EXPECT_EQ(display.Stats().sceneTriangles, 200 * trianglesOfOne);
    EXPECT_LE(display.Stats().drawCalls, 24);
}

TEST_F(Drawing, AnIconIsItsModelWithARimOnAClearGround) {
    const Picture icon = RenderIcon(*LoadAsset<Model>("render/models#coin"));
    EXPECT_EQ(icon.At(2, 2).a, 0);
    EXPECT_EQ(icon.At(64, 64).a, 255);
    EXPECT_GT(icon.At(64, 64).r, 200);
    // Walks up the middle column to the first opaque pixel, which must be close to the edge and
    // dark, as part of the rim.
    int y = 0;
    while (icon.At(64, y).a < 255) ++y;
    EXPECT_LT(y, 8);
    EXPECT_LT(icon.At(64, y).r, 80);
}

TEST_F(Drawing, ALopsidedModelStaysInsideItsIcon) {
    const Picture icon = RenderIcon(*LoadAsset<Model>("render/models#corner"));
    const int last = icon.size.x - 1;
    for (int i = 0; i <= last; ++i) {
        // The alphas are added as ints and cannot wrap around, so a sum of 0 means that all four
        // border pixels are clear.
        ASSERT_EQ(icon.At(i, 0).a + icon.At(i, last).a + icon.At(0, i).a + icon.At(last, i).a, 0) << i;
    }
}

TEST_F(Drawing, TheSampleSceneDrawsAndSurvivesAPngFile) {
    ASSERT_TRUE(LoadScene("RenderSample"));
    game.Run(1);
    const Picture picture = display.Capture();
    const Vec3 deck = PixelAt(picture, {-2.9f, 0, -2}), grass = PixelAt(picture, {-6, -4.5f, -11});
    EXPECT_GT(deck.r, deck.g + 0.1f);
    EXPECT_GT(grass.g, grass.r + 0.1f);

    const std::string file = test::DataFolder() / "sample.png";
    ASSERT_TRUE(picture.SavePng(file));
    std::ifstream stream(file, std::ios::binary);
    const auto texture = Texture::Decode(std::string(std::istreambuf_iterator<char>(stream), {}));
    ASSERT_TRUE(texture);
    // Besides the colours this compares the order of the rows, so saving and decoding must agree
    // on which one comes first.
    EXPECT_EQ(CountDifferences(texture->Pixels(), picture), 0);
    EXPECT_FALSE(Texture::Decode("not a picture"));
}

TEST_F(Drawing, AFrameDrawnAheadIsShownDuringTheNextAsItWouldBeAtOnce) {
    ASSERT_TRUE(LoadScene("RenderSample"));
    Instantiate(*LoadTemplate("render/hud"));
    game.Run(1);
    // A scene drawn smaller is stretched as it is shown, with the layers drawn over it then.
    for (const float scale : {1.f, 0.625f}) {
        SCOPED_TRACE(scale);
        screen::SetRenderScale(scale);
        FrameDrawer drawer;
        // Shadow casters take their coarser copies over the first frames.
        Picture atOnce = drawer.DrawToMemory().Read();
        // Draws until two pictures in a row agree, for at most 30 rounds, so that the comparison
        // below starts from a settled scene.
        for (int frame = 0; frame < 30 && CountDifferences(atOnce, drawer.DrawToMemory().Read()) > 0; ++frame) {
            atOnce = drawer.DrawToMemory().Read();
        }
        // The first call prepares the scene from the camera's old place. The next one, after the
        // move, must still show that scene, and the one after it is the first to show the move.
        drawer.DrawAheadToMemory();
        Camera::Main()->GetTransform().Translate({1, 0, 0});
        const Picture shown = drawer.DrawAheadToMemory().Read();
        // The layers go over the scene's samples instead of its resolved picture, which softens a few of their edges.
        EXPECT_LT(CountDifferences(atOnce, shown), int(atOnce.pixels.size()) / 100);
        EXPECT_GT(CountDifferences(shown, drawer.DrawAheadToMemory().Read()), 5000);
    }
    screen::SetRenderScale(1);
}

TEST(Display, WithNoDisplayAWindowIsRefusedInOneLine) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    // A Wayland socket is looked up in this folder even when WAYLAND_DISPLAY is unset, so it
    // points to one that belongs to the test.
    setenv("XDG_RUNTIME_DIR", test::DataFolder().c_str(), 1);
    EXPECT_THAT([] { Display window("Test"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("no display")));
}

}  // namespace
