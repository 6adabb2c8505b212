/*
 * Checks the shapes DebugDraw makes by reading back the lines and triangles queued for the current
 * frame. Most tests draw, compare counts and end points, then call game.Step() so the next shape
 * starts with an empty queue. Many checks index into the queue, so the order in which a shape
 * emits its segments is part of what is tested. Others cover the one-call override of the line
 * function, sizes and steps that could loop forever, and the vertex limit of ring sectors.
 */
#include "debug/diagnostics/debug_draw.h"

#include <cmath>
#include <limits>

#include "engine/render/draw.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using test::Near;
using EDrawLineFunc = DebugDraw::EDrawLineFunc;

// NAN is a macro from <cmath>, hence the trailing underscore.
constexpr float NAN_ = std::numeric_limits<float>::quiet_NaN();
const Color GREY{0.5f, 0.5f, 0.5f};

class DebugDrawing : public testing::Test {
protected:
    /// This frame's lines so far; the next frame starts afresh.
    static std::vector<draw::QueuedLine> Lines() { return draw::ThisFrame().lines; }
    static std::vector<draw::QueuedTriangle> Triangles() { return draw::ThisFrame().triangles; }
    // Counts lines that went through the gizmo function, which tells an overridden call from an
    // ordinary one in the same frame.
    static int GizmoCount() {
        return int(std::ranges::count(draw::ThisFrame().lines, true, &draw::QueuedLine::isGizmo));
    }

    test::TestEngine game;
};

TEST_F(DebugDrawing, EachShapeDrawsItsSegments) {
    const auto lift = [](Vec3 point) { return point + UP; };
    // A grid of size 10 has 11 lines each way, so 22; size 2 in half steps has 5 each way. Round
    // shapes divide the circumference by the arc length and round up: 2 * pi * 2 / 0.5 = 25.1
    // gives 26. They never go below 4 segments, which is what the overlong and negative arcs get.
    // The cylinder draws three lines a step, bottom, top and side, and the star four for each of
    // its six tips.
    const struct {
        const char* shape;
        std::function<void()> draw;
        size_t segments;
    } cases[] = {
        {"line", [] { DebugDraw::DrawLine({}, UP, GREY); }, 1},
        {"transform", [] { DebugDraw::DrawTransform({}, {}, Vec3(1)); }, 3},
        {"plane 10", [] { DebugDraw::DrawPlane({}, UP, 10, GREY); }, 22},
        {"plane 3", [] { DebugDraw::DrawPlane({}, UP, 3, GREY); }, 8},
        {"plane, half steps", [] { DebugDraw::DrawPlane({}, UP, 2, GREY, {}, 0.5f); }, 10},
        {"box", [] { DebugDraw::DrawBox({}, Vec3(1), GREY); }, 12},
        {"cylinder", [] { DebugDraw::DrawCylinder({}, 1, 2, 10, GREY); }, 12},
        {"star", [] { DebugDraw::DrawStar({}, 0.2f, 1, GREY); }, 24},
        {"rectangle", [] { DebugDraw::DrawRectangleXZ({}, 2, 1, GREY); }, 4},
        {"circle, long arcs", [] { DebugDraw::DrawCircle({}, 1, 10, GREY); }, 4},
        {"circle, negative arcs", [] { DebugDraw::DrawCircle({}, 1, -0.1f, GREY); }, 4},
        {"flat circle", [&] { DebugDraw::DrawCircleXZ({}, 2, 0.5f, GREY, lift); }, 26},
    };
    for (const auto& each : cases) {
        each.draw();
        EXPECT_EQ(Lines().size(), each.segments) << each.shape;
        game.Step();
    }
}

// Half the size is rounded down to whole steps: for 3 the grid starts 1 before the centre and ends
// 2 after it. The first four lines run along z, the last four along x.
TEST_F(DebugDrawing, AnOddSizedGridRunsOffCentre) {
    DebugDraw::DrawPlane({0, 2, 0}, UP, 3, GREY);
    const std::vector<draw::QueuedLine> lines = Lines();
    ASSERT_EQ(lines.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        const float at = float(i - 1);
        EXPECT_THAT(lines[i].from, Near({at, 2, -1})) << i;
        EXPECT_THAT(lines[i].to, Near({at, 2, 2})) << i;
        EXPECT_THAT(lines[4 + i].from, Near({-1, 2, at})) << i;
        EXPECT_THAT(lines[4 + i].to, Near({2, 2, at})) << i;
    }
}

TEST_F(DebugDrawing, PlanesTakeTheirDistanceAndForwardHint) {
    // The plane y = 3, its grid's up along world x: pos drops onto it.
    DebugDraw::DrawPlane4({5, 10, 0}, {0, 1, 0, -3}, 2, GREY, RIGHT);
    std::vector<draw::QueuedLine> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    // The position lands at (5, 3, 0) and the grid reaches 1 to each side. With forward along
    // world x the grid's right is world -z, so the first line, one step to the left, lies at z =
    // 1.
    EXPECT_THAT(lines[0].from, Near({4, 3, 1}));
    EXPECT_THAT(lines[0].to, Near({6, 3, 1}));
    game.Step();

    // A hint parallel to the normal, in either direction and of any length, leaves no forward
    // within the plane, and a zero normal leaves no plane. Both must draw nothing rather than
    // lines with NaN ends.
    for (const Vec3& hint : {UP, Vec3(0, -2, 0)}) DebugDraw::DrawPlane({}, UP, 10, GREY, hint);
    DebugDraw::DrawPlane({}, Vec3(0), 10, GREY);
    EXPECT_THAT(Lines(), testing::IsEmpty());
}

TEST_F(DebugDrawing, BoxesAndStarsTakeATransformsPoseAndScale) {
    Transform& frame = game.Spawn("{position: [10, 0, 0], rotation: [0, 90, 0], scale: [2, 1, 1]}").GetTransform();
    // The size is a half extent. Local x is 1 scaled by 2 and ends up along world z, local z is 3
    // and ends up along world x, which gives the 2 and the 3 in the corners below.
    DebugDraw::DrawBox({0, 1, 0}, {1, 2, 3}, GREY, frame);
    std::vector<draw::QueuedLine> lines = Lines();
    ASSERT_EQ(lines.size(), 12u);
    // Corner 0 is all minus, corner 1 plus forward: the box's forward is world +x after the turn.
    EXPECT_THAT(lines[0].from, Near({10 - 3, 1 - 2, 2}));
    EXPECT_THAT(lines[0].to, Near({10 + 3, 1 - 2, 2}));
    EXPECT_THAT(lines[11].to, Near({10 + 3, 1 + 2, -2}));
    game.Step();

    DebugDraw::DrawStar({}, 0.5f, 3, GREY, frame);
    lines = Lines();
    ASSERT_EQ(lines.size(), 24u);
    // The tip is 3 out along local x, doubled by the scale to 6.
    EXPECT_THAT(lines[0].to, Near({10, 0, 6})) << "the tip along -right, which the turn takes to +z";
    // The inner corner is (-0.5, -0.5, -0.5) locally: x doubles to -1 and turns to world z +1, and
    // z becomes world x -0.5.
    EXPECT_THAT(lines[0].from, Near({10 - 0.5f, -0.5f, 1}));
    EXPECT_THAT(lines[23].to, Near({13, 0, 0}));
}

TEST_F(DebugDrawing, RingsStartWhereTheyShouldAndPassThroughTheTransform) {
    // An arc length of 10 exceeds the circumference, which leaves the minimum of four segments at
    // quarter turns, so the expected points are easy to work out. This circle stands in the x-y
    // plane, starts at +x and closes on its first point.
    DebugDraw::DrawCircle({1, 2, 3}, 2, 10, GREY);
    std::vector<draw::QueuedLine> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0].from, Near({3, 2, 3}));
    EXPECT_THAT(lines[0].to, Near({1, 4, 3}));
    EXPECT_THAT(lines[3].to, Near({3, 2, 3}));
    game.Step();

    // The function gets finished world points, so centre and radius are both doubled: the start
    // (1, 2, 5) becomes (2, 4, 10). The flat circle starts at +z and goes on towards +x.
    DebugDraw::DrawCircleXZ({1, 2, 3}, 2, 10, GREY, [](Vec3 point) { return point * 2.f; });
    lines = Lines();
    EXPECT_THAT(lines[0].from, Near({2, 4, 10}));
    EXPECT_THAT(lines[0].to, Near({6, 4, 6}));
    game.Step();

    DebugDraw::DrawCylinder({0, 1, 0}, 1, 4, 10, GREY);
    lines = Lines();
    ASSERT_EQ(lines.size(), 12u);
    // The position is the middle of the height: 1 - 2 = -1 for the bottom and 1 + 2 = 3 for the
    // top.
    EXPECT_THAT(lines[0].from, Near({0, -1, 1}));
    EXPECT_THAT(lines[0].to, Near({1, -1, 0}));
    EXPECT_THAT(lines[1].from, Near({0, 3, 1}));
    EXPECT_THAT(lines[2].from, Near({0, -1, 1})) << "the side line stands at the previous angle";
    EXPECT_THAT(lines[2].to, Near({0, 3, 1}));
}

// The override belongs to the next outermost draw call and ends with it. A shape that draws
// through another must not end it early, or only part of its lines would be gizmos.
TEST_F(DebugDrawing, AnOverrideLastsForTheOutermostCallAndASecondIsRefused) {
    DebugDraw::DrawLineFunc(EDrawLineFunc::Gizmos);
    DebugDraw::DrawBox({}, Vec3(1), GREY);
    EXPECT_EQ(GizmoCount(), 12);
    // No override is set for this second box, so the gizmo count stays at 12 while the lines
    // double to 24.
    DebugDraw::DrawBox({}, Vec3(1), GREY);
    EXPECT_EQ(GizmoCount(), 12);
    EXPECT_EQ(Lines().size(), 24u);
    game.Step();

    // The distance form draws through the plain one, and the override holds for both.
    DebugDraw::DrawLineFunc(EDrawLineFunc::Gizmos);
    // The first override stays in force: the six lines of the plane below are still gizmos.
    DebugDraw::DrawLineFunc(EDrawLineFunc::Debug);
    EXPECT_THAT(game.TakeWarnings(), testing::ElementsAre("Override draw-line function already set"));
    DebugDraw::DrawPlane({}, UP, 0, 2, GREY);
    EXPECT_EQ(GizmoCount(), 6);
    EXPECT_EQ(DebugDraw::_drawLineFunc(), &DebugDraw::DrawLine_Debug);

    DebugDraw::DrawLineFunc(EDrawLineFunc::Gizmos);
    // Null isn't refused as a second override. The line that follows is no gizmo, so the count
    // stays at the six left from the plane in this same frame.
    DebugDraw::DrawLineFunc(EDrawLineFunc::Null);
    DebugDraw::DrawLine({}, UP, GREY);
    EXPECT_EQ(GizmoCount(), 6);
}

// A step that makes no headway would loop forever, so these calls have to return early, and that
// path must still end the override. Otherwise it would leak into the next shape, and the next
// DrawLineFunc would be refused.
TEST_F(DebugDrawing, EndlessShapesDrawNothingAndStillEndTheCall) {
    const struct {
        const char* shape;
        std::function<void()> draw;
    } cases[] = {
        {"plane, step 0", [] { DebugDraw::DrawPlane({}, UP, 10, GREY, {}, 0); }},
        {"plane, negative step", [] { DebugDraw::DrawPlane({}, UP, 10, GREY, {}, -1); }},
        {"plane, no step", [] { DebugDraw::DrawPlane({}, UP, 10, GREY, {}, NAN_); }},
        {"plane 4, step 0",
         [] {
             DebugDraw::DrawPlane4({}, {0, 1, 0, 0}, 10, GREY, {}, 0);
         }},
        {"circle", [] { DebugDraw::DrawCircle({}, 1, 0, GREY); }},
        {"flat circle", [] { DebugDraw::DrawCircleXZ({}, 1, 0, GREY); }},
        {"cylinder", [] { DebugDraw::DrawCylinder({}, 1, 1, 0, GREY); }},
        {"sector, edge 0", [] { DebugDraw::DrawCircleSectorImmediate({}, {}, 0, 1, 0, 1, 0, GREY, GREY); }},
        {"sector, negative edge", [] { DebugDraw::DrawCircleSectorImmediate({}, {}, 0, 1, 0, 1, -1, GREY, GREY); }},
    };
    for (const auto& each : cases) {
        DebugDraw::DrawLineFunc(EDrawLineFunc::Gizmos);
        each.draw();
        EXPECT_THAT(Lines(), testing::IsEmpty()) << each.shape;
        EXPECT_THAT(Triangles(), testing::IsEmpty()) << each.shape;
        EXPECT_EQ(DebugDraw::_drawLineFunc(), &DebugDraw::DrawLine_Debug) << each.shape;
    }
}

// The grid starts at -5e8, where neighbouring floats are 32 apart, so adding a step of 1 changes
// nothing. The loop has to notice this and stop after one line in each direction.
TEST_F(DebugDrawing, AGridTooWideToStepThroughEnds) {
    DebugDraw::DrawPlane({}, UP, 1e9f, GREY);
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(DebugDrawing, ImmediateShapesLeaveOutWhatIsClear) {
    // The clear colour keeps its blue and has just its alpha at zero, so leaving a part out must
    // depend on alpha alone.
    const Color face = colors::RED, edge = colors::BLUE, clear = colors::BLUE.WithAlpha(0);
    const std::array<Vec3, 4> corners{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}};
    const auto lift = [](Vec3 point) { return point + FORWARD; };
    const struct {
        Color face, edge;
        size_t triangles, quadTriangles, lines;
    } cases[] = {{face, edge, 1, 2, 3}, {clear, edge, 0, 0, 3}, {face, clear, 1, 2, 0}};
    // The triangle is drawn with the lift and the quad without it, with a step between them so
    // that each count starts from zero.
    for (const auto& each : cases) {
        DebugDraw::DrawTriImmediate(corners[0], corners[1], corners[2], each.face, each.edge, lift);
        EXPECT_EQ(Triangles().size(), each.triangles);
        EXPECT_EQ(Lines().size(), each.lines);
        if (!Triangles().empty()) {
            EXPECT_EQ(Triangles()[0].color, face);
            EXPECT_THAT(Triangles()[0].c, Near({1, 1, 1}));
        }
        if (!Lines().empty()) {
            EXPECT_EQ(Lines()[0].color, edge);
            // The third edge closes the outline, from the last corner back to the first, both
            // moved by the lift.
            EXPECT_THAT(Lines()[2].from, Near({1, 1, 1}));
            EXPECT_THAT(Lines()[2].to, Near({0, 0, 1}));
        }
        game.Step();

        DebugDraw::DrawQuadImmediate(corners[0], corners[1], corners[2], corners[3], each.face, each.edge);
        EXPECT_EQ(Triangles().size(), each.quadTriangles);
        EXPECT_EQ(Lines().size(), each.lines ? 4u : 0u);
        if (!Lines().empty()) {
            EXPECT_THAT(Lines()[3].from, Near(corners[3]));
        }
        game.Step();
    }
}

/// A ring sector's arcs, read back from its edges: the inner arc, the outer arc, then the two radial edges.
struct Arcs {
    std::vector<Vec3> inner, outer;
};

// Relies on the order of the queue: n - 1 segments for an arc of n vertices, inner arc first, and
// the two radial edges last. The fan with 1 and 8 vertices has 9 lines: none inner, 7 outer, 2
// radial. The caller must check the number of lines first, as the unsigned subtraction wraps round
// when there are too few.
Arcs ReadArcs(const std::vector<draw::QueuedLine>& lines, int innerCount) {
    Arcs arcs;
    const auto arc = [&](size_t first, size_t count, std::vector<Vec3>& into) {
        for (size_t i = first; i < first + count; ++i) into.push_back(lines[i].from);
        // A segment adds its start, so the arc's last point has to be added here. An arc without
        // segments gets NaN as a placeholder, which the lines after the two calls replace.
        into.push_back(count ? lines[first + count - 1].to : Vec3(NAN_));
    };
    const size_t outerSegments = lines.size() - 2 - size_t(innerCount - 1);
    arc(0, size_t(innerCount - 1), arcs.inner);
    arc(size_t(innerCount - 1), outerSegments, arcs.outer);
    // An arc of one vertex has no segment: its vertex is where a radial edge starts or ends.
    if (innerCount == 1) arcs.inner.back() = lines[lines.size() - 2].from;
    // The first radial edge runs from the inner arc to the outer one at the start angle, so its
    // ends supply the single vertices.
    if (outerSegments == 0) arcs.outer.back() = lines[lines.size() - 2].to;
    return arcs;
}

/// The area between the arcs, in the x-y plane.
float AreaBetween(const Arcs& arcs) {
    // Goes out along the outer arc and back along the inner one, so the two form a single closed
    // outline for the shoelace sum. The absolute value at the end makes a backwards sector count
    // the same.
    std::vector<Vec3> outline = arcs.outer;
    outline.insert(outline.end(), arcs.inner.rbegin(), arcs.inner.rend());
    float twice = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec3 a = outline[i], b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// Adds each triangle without a sign, so overlapping triangles make the sum larger than the
// outline's area, and gaps make it smaller.
float AreaOf(const std::vector<draw::QueuedTriangle>& triangles) {
    float area = 0;
    for (const draw::QueuedTriangle& each : triangles)
        area += glm::length(glm::cross(each.b - each.a, each.c - each.a)) / 2;
    return area;
}

TEST_F(DebugDrawing, ASectorFitsItsVerticesAndFillsItsWholeRing) {
    constexpr float PI_ = std::numbers::pi_v<float>;
    // Each arc gets its length over the edge length, rounded up, plus one vertex: the fan's outer
    // arc is 3.14 / 0.5, so 7 segments and 8 vertices. The two arcs share at most 64. "Cut in
    // ratio" would need 33 and 64, and scaling by 64 / 97 and rounding down gives 21 and 42. An
    // arc keeps at least one vertex, which leaves 63 for the other. The vanishing edge length asks
    // for about 1e30 segments, too many for an int, and ends in an even split.
    const struct {
        const char* sector;
        float innerRadius, outerRadius, startAngle, endAngle, maxEdgeLength;
        int innerCount, outerCount;
    } cases[] = {
        {"fan", 0, 2, 0, PI_ / 2, 0.5f, 1, 8},
        {"equal arcs", 1.8f, 1.9f, 0, 1, 0.5f, 5, 5},
        {"cut in ratio", 1, 2, 0, PI_, 0.1f, 21, 42},
        {"cut fan", 0, 100, 0, 2 * PI_, 1e-6f, 1, 63},
        {"cut, outer tiny", 10, 0.01f, 0, 2 * PI_, 0.01f, 63, 1},
        {"cut, edges vanishing", 1, 2, 0, 1, 1e-30f, 32, 32},
        {"backwards", 1, 2, PI_, 0, 0.5f, 8, 14},
        {"no span", 1, 2, 1, 1, 0.5f, 1, 1},
    };
    for (const auto& each : cases) {
        DebugDraw::DrawCircleSectorImmediate({}, {}, each.innerRadius, each.outerRadius, each.startAngle, each.endAngle,
                                             each.maxEdgeLength, GREY, colors::RED);
        const std::vector<draw::QueuedLine> lines = Lines();
        const std::vector<draw::QueuedTriangle> triangles = Triangles();
        // Has to be an assertion, because ReadArcs below can't cope with a wrong number of lines.
        ASSERT_EQ(lines.size(), size_t(each.innerCount + each.outerCount)) << each.sector;
        EXPECT_EQ(triangles.size(), size_t(each.innerCount + each.outerCount - 2)) << each.sector;

        const Arcs arcs = ReadArcs(lines, each.innerCount);
        const auto onArc = [](Vec3 point, float radius, float angle) {
            // The tolerance grows with the radius, since float error does too: 0.1 at radius 100,
            // and 0.001 up to radius 1.
            return Near(Vec3(radius * std::cos(angle), radius * std::sin(angle), 0), 1e-3f * std::max(1.f, radius))
                .Matches(point);
        };
        EXPECT_TRUE(onArc(arcs.inner.front(), each.innerRadius, each.startAngle)) << each.sector;
        EXPECT_TRUE(onArc(arcs.outer.front(), each.outerRadius, each.startAngle)) << each.sector;
        // A lone inner vertex stands at the start angle, so there is no end to compare. The outer
        // arc needs no such exception: it has one vertex just for a full turn and for no span,
        // where both angles give the same point.
        if (each.innerCount > 1) {
            EXPECT_TRUE(onArc(arcs.inner.back(), each.innerRadius, each.endAngle)) << each.sector;
        }
        EXPECT_TRUE(onArc(arcs.outer.back(), each.outerRadius, each.endAngle)) << each.sector;
        EXPECT_NEAR(AreaOf(triangles), AreaBetween(arcs), 1e-3f * std::max(1.f, AreaBetween(arcs))) << each.sector;
        for (const draw::QueuedTriangle& triangle : triangles) {
            for (const Vec3& corner : {triangle.a, triangle.b, triangle.c}) {
                ASSERT_FALSE(glm::any(glm::isnan(corner))) << each.sector;
            }
        }
        // Cutting down the vertices is expected to happen silently.
        EXPECT_THAT(game.TakeWarnings(), testing::IsEmpty()) << each.sector;
        game.Step();
    }
}

TEST_F(DebugDrawing, ASectorLiesInItsRotatedPlaneAtItsPosition) {
    const Quat upright = Euler({-90, 0, 0});
    // The clear face leaves just the edges. The last one starts at the inner radius of 1 and the
    // end angle of 1 radian. Rotation comes first, then the position, then the lift, so the lift
    // moves the point along world up instead of turning with the sector.
    DebugDraw::DrawCircleSectorImmediate({5, 0, 0}, upright, 1, 2, 0, 1, 0.5f, colors::CLEAR, colors::RED,
                                         [](Vec3 point) { return point + UP; });
    const std::vector<draw::QueuedLine> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back().from, Near(upright * Vec3(std::cos(1.f), std::sin(1.f), 0) + Vec3(5, 1, 0)));
    EXPECT_THAT(Triangles(), testing::IsEmpty());
}

}  // namespace
