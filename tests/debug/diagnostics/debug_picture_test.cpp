// Every debug shape and its floating label in one phone-sized picture, checked at telling pixels.
#include <cstdlib>

#include "debug/diagnostics/debug_draw.h"
#include "debug/diagnostics/debug_floating_text.h"
#include "debug/diagnostics/debug_floating_text_pool.h"
#include "engine/canvas/graphic.h"
#include "engine/render/camera.h"
#include "engine/render/display/display.h"
#include "engine/render/display/screen.h"
#include "engine/scene/transform.h"
#include "support/test_engine.h"

namespace {

using namespace engine;

Color Hex(const char* text) {
    return *Color::FromHex(text);
}

const Color BACKGROUND = Hex("#252838");
const Color GRID = Hex("#9AA3B0");
const Color EDGE = Hex("#FFFFFF");
// LINE and FAN share one colour; their cells lie in different rows, so a check at a cell's own
// pixels cannot mix them up.
const Color LINE = Hex("#FFDB3D"), BOX = Hex("#46D5F0"), CYLINDER = Hex("#FF8C2B"), STAR = Hex("#FFB42E");
const Color RECTANGLE = Hex("#FF9BBD"), CIRCLE = Hex("#A6DE3C"), FLAT_CIRCLE = Hex("#C5A6F2");
const Color TRIANGLE = Hex("#EF4B42"), QUAD = Hex("#2F8FF0"), RING = Hex("#22B5A8"), FAN = Hex("#FFDB3D");

constexpr float COLUMN = 3.4f;
// Heights of the row centres, 3.8 apart from top to bottom.
constexpr std::array<float, 4> ROWS{8.8f, 5, 1.2f, -2.6f};
constexpr float LABEL_HEIGHT = 1.75f;
constexpr float DEGREES = DEGREES_TO_RADIANS;

Vec3 Cell(int row, int column) {
    // Column 1 lies at x = 0 with the others 3.4 to either side: Cell(2, 2) is {3.4, 1.2, 0}. The
    // row is not checked and must be 0 to 3.
    return {float(column - 1) * COLUMN, ROWS[row], 0};
}

/// Turns a shape's points about its own centre.
DebugDraw::DPointTransform TiltAbout(Vec3 centre, Quat tilt) {
    // Only the offset from the centre is turned, so the centre itself stays put. Centre and tilt
    // are captured by value, since the function outlives this call.
    return [=](Vec3 point) { return centre + tilt * (point - centre); };
}

/// Draws the whole set each frame, as a diagnostic would.
class Showcase : public Component {
public:
    explicit Showcase(Ref<Transform> camera) : _camera(camera) {}

    static inline const Vec3 RING_CELL{0, ROWS[3], 0};
    static inline const Vec3 FLOOR{0, -8, 1.2f};
    // Public because the test derives the pixels it probes from these radii.
    static constexpr float RING_INNER = 0.55f, RING_OUTER = 1.3f;

    void OnFrame() override {
        // An odd size, so the grid lies a half step to the right.
        DebugDraw::DrawPlane(FLOOR, UP, 9, GRID);
        DebugFloatingText::Draw(FLOOR + Vec3(0, 0, 4.5f), {0, 0.8f, 0}, "Plane", GRID, _camera);
        DrawFirstRows();
        DrawFilledRow();
    }

private:
    void Label(Vec3 at, std::string_view text, Color colour) {
        // The offset follows the camera's axes, so a label stands above its shape in the picture
        // even though the camera looks down at a slant.
        DebugFloatingText::Draw(at, {0, LABEL_HEIGHT, 0}, text, colour, _camera);
    }

    void DrawFirstRows() {
        const Quat turned = Euler({-20, 35, 0});
        DebugDraw::DrawLine(Cell(0, 0) - Vec3(1.1f, 1, 0), Cell(0, 0) + Vec3(1.1f, 1, 0), LINE);
        Label(Cell(0, 0), "Line", LINE);
        DebugDraw::DrawTransform(Cell(0, 1) - Vec3(0.3f, 0.6f, 0), turned, Vec3(1.3f));
        Label(Cell(0, 1), "Transform", EDGE);
        // The box and the star share this one transform, so each sets the pose just before it is
        // drawn. Both are given at the local origin and get their place from the frame alone.
        _frame->SetPosition(Cell(0, 2));
        _frame->SetRotation(turned);
        DebugDraw::DrawBox({}, {1, 0.7f, 0.7f}, BOX, _frame);
        Label(Cell(0, 2), "Box", BOX);

        const Quat tilt = Euler({-25, 0, 0});
        // The cylinder is already placed in world space, so the tilt has to turn about its own
        // cell; a plain rotation would swing it round the world's origin.
        DebugDraw::DrawCylinder(Cell(1, 0), 0.9f, 1.6f, 0.5f, CYLINDER, TiltAbout(Cell(1, 0), tilt));
        Label(Cell(1, 0), "Cylinder", CYLINDER);
        _frame->SetPosition(Cell(1, 1));
        _frame->SetRotation(Euler({15, 25, 0}));
        DebugDraw::DrawStar({}, 0.35f, 1.2f, STAR, _frame);
        Label(Cell(1, 1), "Star", STAR);
        DebugDraw::DrawRectangleXZ(Cell(1, 2), 2.2f, 1.6f, RECTANGLE, TiltAbout(Cell(1, 2), Euler({-60, 0, 0})));
        Label(Cell(1, 2), "RectangleXZ", RECTANGLE);

        DebugDraw::DrawCircle(Cell(2, 0), 1.1f, 0.25f, CIRCLE);
        Label(Cell(2, 0), "Circle", CIRCLE);
        DebugDraw::DrawCircleXZ(Cell(2, 1), 1.1f, 0.25f, FLAT_CIRCLE, TiltAbout(Cell(2, 1), tilt));
        Label(Cell(2, 1), "CircleXZ", FLAT_CIRCLE);
        // Gizmo lines show through the shapes in front of them.
        DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
        DebugDraw::DrawCircleXZ(Cell(2, 1), 0.5f, 0.25f, EDGE, TiltAbout(Cell(2, 1), tilt));
    }

    void DrawFilledRow() {
        const Vec3 tri = Cell(2, 2);
        // The corners enclose the cell's centre, which is where the test looks for the fill
        // colour. The same holds for the quad, whose uneven corners are given in order round its
        // edge.
        DebugDraw::DrawTriImmediate(tri + Vec3(-1.1f, -0.9f, 0), tri + Vec3(0, 1.1f, 0), tri + Vec3(1.1f, -0.9f, 0),
                                    TRIANGLE, EDGE);
        Label(tri, "Tri", TRIANGLE);

        const Vec3 quad = Cell(3, 0);
        DebugDraw::DrawQuadImmediate(quad + Vec3(-1, -0.8f, 0), quad + Vec3(-0.6f, 0.9f, 0), quad + Vec3(1.1f, 0.8f, 0),
                                     quad + Vec3(0.9f, -0.9f, 0), QUAD, EDGE);
        Label(quad, "Quad", QUAD);

        // In their local x-y plane, which faces the camera; angles run anticlockwise from the right.
        const Quat facing{};
        // Sweeps 240 degrees and leaves a gap of 120 centred on 270, straight down. That is why
        // the test finds the ring above the centre and background below it.
        DebugDraw::DrawCircleSectorImmediate(RING_CELL, facing, RING_INNER, RING_OUTER, -30 * DEGREES, 210 * DEGREES,
                                             0.2f, RING, EDGE);
        Label(RING_CELL, "Sector", RING);
        // An inner radius of 0 fills it to the centre. The sweep of 290 degrees leaves a mouth of
        // 70, centred on the right.
        DebugDraw::DrawCircleSectorImmediate(Cell(3, 2), facing, 0, 1.2f, 35 * DEGREES, 325 * DEGREES, 0.2f, FAN, EDGE);
        Label(Cell(3, 2), "Fan", FAN);
    }

    // Must run before the first OnFrame, which moves the frame without checking that it exists.
    void OnCreate() override { _frame = SceneObject::Create("Frame").GetTransform(); }

    Ref<Transform> _camera;
    Ref<Transform> _frame;
};

class DebugPicture : public testing::Test {
protected:
    // Members are built before this body runs, so the display and the engine already exist when
    // the size is set.
    DebugPicture() { screen::SetSize({540, 960}); }

    glm::vec3 PixelAt(Vec3 world) const {
        // Needs a main camera and a captured picture, so it is of use only after the step. The
        // fractions are cut off to pick a pixel, and the channels are scaled from 0..255 to 0..1.
        const Vec3 point = Camera::Main()->WorldToScreen(world);
        return glm::vec3(picture.At(int(point.x), int(point.y))) / 255.f;
    }

    /// How many pixels near a world point are within `tolerance` of a colour.
    int CountNear(Vec3 world, glm::ivec2 halfSize, Color colour, float tolerance = 0.08f) const {
        // Thin lines and letters may miss a single pixel, so a whole area is searched. Both edges
        // count: a half size of {60, 10} covers 121 by 21, or 2541 pixels.
        const Vec3 centre = Camera::Main()->WorldToScreen(world);
        int count = 0;
        for (int y = int(centre.y) - halfSize.y; y <= int(centre.y) + halfSize.y; ++y) {
            for (int x = int(centre.x) - halfSize.x; x <= int(centre.x) + halfSize.x; ++x) {
                const glm::vec3 pixel = glm::vec3(picture.At(x, y)) / 255.f;
                // The comparison adds 1 for a match and 0 otherwise.
                count += glm::distance(pixel, glm::vec3(colour.r, colour.g, colour.b)) < tolerance;
            }
        }
        return count;
    }

    // Declared before the engine, so it is built first and destroyed last.
    Display display;
    test::TestEngine game;
    Picture picture;
};

MATCHER_P(LooksLike, colour, "") {
    // Distance over the three channels together: 0.04 allows about 10 steps of 255 if just one
    // channel is off.
    return glm::distance(arg, glm::vec3(colour.r, colour.g, colour.b)) < 0.04f;
}

TEST_F(DebugPicture, EveryShapeAndItsLabelShowWithinTheFrame) {
    // The clear colour must stay equal to BACKGROUND, which the checks of the open spots compare
    // with.
    SceneObject& eye = game.Spawn("{position: [0, 4.5, -19], components: {Camera: {clearColor: '#252838'}}}");
    eye.GetTransform().LookAt({0, 1.2f, 0});
    game.Spawn("{}").AddComponent(std::make_unique<Showcase>(eye.GetTransform()));
    // Captures within the frame, while the labels are still out of their pool.
    game->SetDrawer([this] { picture = display.Capture(); });
    game.Step();
    // The labels have gone back to their pool as the frame ended.
    EXPECT_EQ(DebugFloatingTextPool::_pInstance()->_pActiveCount(), 0);

    const std::string file = test::DataFolder() / "debug_drawing.png";
    ASSERT_TRUE(picture.SavePng(file));
    // When the variable is set, a second copy goes to that folder for viewing.
    if (const char* folder = std::getenv("DRIFTDECK_PICTURES")) {
        ASSERT_TRUE(picture.SavePng(std::string(folder) + "/debug_drawing.png"));
    }

    EXPECT_THAT(PixelAt(Cell(2, 2)), LooksLike(TRIANGLE));
    EXPECT_THAT(PixelAt(Cell(3, 0)), LooksLike(QUAD));
    // Halfway between the radii, (0.55 + 1.3) / 2 = 0.925, to keep clear of the white edges.
    const float ringMiddle = (Showcase::RING_INNER + Showcase::RING_OUTER) / 2;
    EXPECT_THAT(PixelAt(Showcase::RING_CELL + Vec3(0, ringMiddle, 0)), LooksLike(RING));
    EXPECT_THAT(PixelAt(Showcase::RING_CELL), LooksLike(BACKGROUND)) << "inside the inner radius";
    EXPECT_THAT(PixelAt(Showcase::RING_CELL + Vec3(0, -ringMiddle, 0)), LooksLike(BACKGROUND)) << "the open side";
    EXPECT_THAT(PixelAt(Cell(3, 2) + Vec3(-0.6f, 0, 0)), LooksLike(FAN));
    // At 0.8 it lies inside the fan's radius of 1.2, so only the gap in the sweep can leave it
    // empty.
    EXPECT_THAT(PixelAt(Cell(3, 2) + Vec3(0.8f, 0, 0)), LooksLike(BACKGROUND)) << "the fan's open mouth";

    EXPECT_GT(CountNear(Cell(2, 0) + Vec3(-1.1f, 0, 0), {3, 3}, CIRCLE), 0) << "the circle's left edge";
    EXPECT_GT(CountNear(Cell(0, 1) + Vec3(0, LABEL_HEIGHT, 0), {60, 10}, EDGE), 40) << "the label's letters";
    // The outline gets a wider tolerance than the letters.
    EXPECT_GT(CountNear(Cell(0, 1) + Vec3(0, LABEL_HEIGHT, 0), {60, 10}, Graphic::INK, 0.1f), 40) << "their outline";
}

}  // namespace
