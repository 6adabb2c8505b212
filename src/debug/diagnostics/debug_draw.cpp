/*
 * Draws lines, grids, boxes, rings, stars and filled shapes for debugging. Wireframe shapes break
 * down into Segment calls, which go to the line function chosen by the override, or else by the
 * default; the Immediate shapes send their points with one shared material, created on first use.
 * A DrawingCall at the start of a shape counts the nesting, and when the outermost one ends the
 * override is dropped, so an override set beforehand covers one whole shape. Box, star and sector
 * points share one scratch buffer, so two such calls must not overlap.
 */
#include "debug/diagnostics/debug_draw.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/assets/assets.h"
#include "engine/core/lasting.h"
#include "engine/core/log.h"
#include "engine/render/assets/material.h"
#include "engine/render/draw.h"
#include "engine/scene/transform.h"
#include "utilities/math_helper.h"

namespace {

using engine::Color;
using engine::Vec3;
using EDrawLineFunc = DebugDraw::EDrawLineFunc;

constexpr int MIN_RING_SEGMENTS = 4;
constexpr const char* SHADER_NAME = "DebugDrawShader";

struct State {
    // Indexed by the value of EDrawLineFunc, so the order has to follow the enum. The empty first
    // entry stands for Null.
    std::array<DebugDraw::DDrawLineFunc, 3> _drawLineFuncs{nullptr, &DebugDraw::DrawLine_Debug,
                                                           &DebugDraw::DrawLine_Gizmos};
    EDrawLineFunc _defaultDrawLineFunc = EDrawLineFunc::Debug;
    // Null means that the default is in force.
    EDrawLineFunc _overrideDrawLineFunc = EDrawLineFunc::Null;
    // How many drawing calls are open, one inside another.
    int _drawLineOverrideLock = 0;
    /// Scratch space for the box, star and sector corners.
    std::array<Vec3, DebugDraw::_vertexBufferSize> _vertexBuffer{};
    engine::Ref<engine::Shader> _shader;
    std::unique_ptr<engine::Material> _material;
};

/// Never destroyed, so that drawing from a static object's destructor is safe.
State& Static() {
    return engine::Lasting<State>();
}

/// Brackets one public drawing call, early returns included.
class DrawingCall {
public:
    // Being tied to the object's lifetime, the count also goes down again when a shape returns
    // early.
    DrawingCall() { DebugDraw::_OnBegin(); }
    ~DrawingCall() { DebugDraw::_OnEnd(); }
    DrawingCall(const DrawingCall&) = delete;
    DrawingCall& operator=(const DrawingCall&) = delete;
};

Vec3 Through(const DebugDraw::DPointTransform& T, Vec3 point) {
    return T ? T(point) : point;
}

void Segment(Vec3 a, Vec3 b, Color colour) {
    // The choice is looked up for each segment; a null function draws nothing.
    if (const DebugDraw::DDrawLineFunc line = DebugDraw::_drawLineFunc()) line(a, b, colour);
}

/// At least 4, about `arcLength` apart; 0 when `arcLength` is 0, which would need endlessly many.
int RingSegmentCount(float radius, float arcLength) {
    if (arcLength == 0) return 0;
    // Rounded up, so that segments are no longer than asked: radius 1 and arc length 0.5 give 6.28
    // / 0.5 = 12.57, hence 13. An arc length of 3 would give 3, which is raised to 4.
    return std::max(MIN_RING_SEGMENTS, engine::CeilToInt(radius * MathHelper::TAU / arcLength));
}

Vec3 PointXZ(Vec3 centre, float radius, float angle) {
    // Angle 0 points along +z, and a quarter turn along +x.
    return {centre.x + radius * std::sin(angle), centre.y, centre.z + radius * std::cos(angle)};
}

/// Puts a box's corners at index 4r + 2u + f of the buffer, where a set bit takes the + side of that axis.
void PutBoxCorners(std::span<Vec3> buffer, Vec3 centre, Vec3 halfSize, Vec3 right, Vec3 up, Vec3 forward) {
    for (int i = 0; i < 8; ++i) {
        // Index 5 is 101 in binary, which is the corner at + right, - up, + forward.
        const float r = (i & 4) ? 1.f : -1.f, u = (i & 2) ? 1.f : -1.f, f = (i & 1) ? 1.f : -1.f;
        buffer[i] = centre + r * right * halfSize.x + u * up * halfSize.y + f * forward * halfSize.z;
    }
}

/// A box or star's frame: the world's, or that of `tm`.
struct Frame {
    Vec3 origin;
    Vec3 scale{1};
    Vec3 right = engine::RIGHT;
    Vec3 up = engine::UP;
    Vec3 forward = engine::FORWARD;
};

Frame FrameOf(Vec3 origin, const engine::Ref<engine::Transform>& tm) {
    // The world's axes and a scale of 1 come from the defaults of Frame.
    if (!tm) return {.origin = origin};
    // Here `origin` is a point in the transform's own space and is taken to world space. The scale
    // is returned apart from the axes, so callers have to multiply their sizes by it.
    return {tm->TransformPoint(origin), tm->WorldScale(), tm->Right(), tm->Up(), tm->Forward()};
}

/// Sends points to the immediate pipeline in the given colour.
void SendImmediate(void (*send)(std::span<const Vec3>, const engine::Material&), std::span<const Vec3> points,
                   Color colour) {
    // CheckMaterial must have succeeded before this, as the pointer is dereferenced without a
    // test.
    engine::Material& material = *Static()._material;
    material.color = colour;
    send(points, material);
}

/// A ring sector's vertex counts: inner first, then outer, each at least 1 and together at most the buffer's size.
struct SectorVertices {
    int inner = 1;
    int outer = 1;
};

SectorVertices SectorVertexCounts(float span, float innerRadius, float outerRadius, float maxEdgeLength) {
    const auto segments = [&](float radius) {
        // The absolute value lets a sector run from a larger angle to a smaller one. A radius of 0
        // gives no segments and so a single vertex, which makes a pie slice out of the ring
        // sector.
        return std::max(0, engine::CeilToInt(std::abs(span) * radius / maxEdgeLength));
    };
    // Widened before adding, because two large segment counts could overflow an int.
    const std::int64_t inner = std::int64_t(segments(innerRadius)) + 1, outer = std::int64_t(segments(outerRadius)) + 1;
    if (inner + outer <= DebugDraw::_vertexBufferSize) return {int(inner), int(outer)};

    // Share the buffer in the ratio of the counts asked for.
    constexpr int LIMIT = DebugDraw::_vertexBufferSize;
    const float ratio = float(inner) / float(outer);
    // If LIMIT were 100 and the counts asked for 100 and 200, the ratio would be 0.5, the outer
    // arc would get floor(100 / 1.5) = 66 vertices and the inner one floor(0.5 * 66) = 33. Edges
    // then come out longer than the maximum asked for.
    const int outerFit = engine::Clamp(engine::FloorToInt(float(LIMIT) / (ratio + 1)), 1, LIMIT - 1);
    // The outer count leaves room for at least one vertex, so this range is never empty and the
    // sum stays within the buffer.
    const int innerFit = engine::Clamp(engine::FloorToInt(ratio * float(outerFit)), 1, LIMIT - outerFit);
    return {innerFit, outerFit};
}

/// Vertex k of an arc of `segments` segments; an arc of none is its one vertex at the start.
Vec3 ArcVertex(float radius, float startAngle, float span, int k, int segments) {
    // The angle starts at +x and turns towards +y. With no segments the division would be 0 / 0,
    // so the start angle is used as it is.
    const float angle = segments == 0 ? startAngle : startAngle + float(k) * span / float(segments);
    return {radius * std::cos(angle), radius * std::sin(angle), 0};
}

}  // namespace

void DebugDraw::_setOverrideDrawLineFunc(EDrawLineFunc value) {
    State& state = Static();
    // The first override wins until it is cleared; setting Null is accepted at any time and clears
    // it.
    if (value != EDrawLineFunc::Null && state._overrideDrawLineFunc != EDrawLineFunc::Null) {
        return engine::LogWarning("Override draw-line function already set");
    }
    state._overrideDrawLineFunc = value;
}

DebugDraw::DDrawLineFunc DebugDraw::_drawLineFunc() {
    const State& state = Static();
    const EDrawLineFunc chosen =
        state._overrideDrawLineFunc != EDrawLineFunc::Null ? state._overrideDrawLineFunc : state._defaultDrawLineFunc;
    // A value outside the table makes at() throw instead of reading past its end.
    return state._drawLineFuncs.at(static_cast<std::size_t>(chosen));
}

void DebugDraw::_OnBegin() {
    ++Static()._drawLineOverrideLock;
}

void DebugDraw::_OnEnd() {
    State& state = Static();
    // Inner calls leave the override alone: when one shape draws another, the count goes from 2 to
    // 1 here and the rest of the outer shape keeps its line function.
    if (--state._drawLineOverrideLock > 0) return;
    state._overrideDrawLineFunc = EDrawLineFunc::Null;
    // Puts the count back to 0 if an end came without its begin and made it negative.
    state._drawLineOverrideLock = 0;
}

void DebugDraw::DrawLine_Debug(Vec3 a, Vec3 b, Color c) {
    engine::draw::Line(a, b, c);
}

void DebugDraw::DrawLine_Gizmos(Vec3 a, Vec3 b, Color c) {
    engine::draw::GizmoLine(a, b, c);
}

void DebugDraw::DrawLine(Vec3 start, Vec3 end, Color colour) {
    const DrawingCall call;
    Segment(start, end, colour);
}

void DebugDraw::DrawTransform(Vec3 position, engine::Quat rotation, Vec3 scale) {
    const DrawingCall call;
    // Only two axes are rotated; the third is their cross product. Each is drawn as long as its
    // component of the scale.
    const Vec3 right = rotation * engine::RIGHT, up = rotation * engine::UP;
    Segment(position, position + right * scale.x, engine::colors::RED);
    Segment(position, position + up * scale.y, engine::colors::GREEN);
    Segment(position, position + glm::cross(right, up) * scale.z, engine::colors::BLUE);
}

void DebugDraw::DrawPlane(Vec3 pos, Vec3 normal, float size, Color colour, std::optional<Vec3> forward, float res) {
    const DrawingCall call;
    DrawPlaneGrid(pos, normal, size, colour, forward, res);
}

void DebugDraw::DrawPlane(Vec3 pos, Vec3 normal, float distance, float size, Color colour, std::optional<Vec3> forward,
                          float res) {
    const DrawingCall call;
    // Moves `pos` along the normal onto the plane at `distance` from the world's origin. With pos
    // (3, 5, 0), normal (0, 1, 0) and distance 2, the dot product is 5, so the point goes down by
    // 3 to (3, 2, 0). The normal has to be of unit length for this.
    DrawPlane(pos - (glm::dot(pos, normal) - distance) * normal, normal, size, colour, forward, res);
}

void DebugDraw::DrawPlane4(Vec3 pos, engine::Vec4 plane, float size, Color colour, std::optional<Vec3> forward,
                           float res) {
    const DrawingCall call;
    // The plane holds the points where dot(normal, p) + w = 0, so its distance is -w: (0, 1, 0,
    // -2) is the plane y = 2.
    DrawPlane(pos, Vec3(plane), -plane.w, size, colour, forward, res);
}

// Opens no DrawingCall of its own, so the caller has to, or an override would outlive the shape.
void DebugDraw::DrawPlaneGrid(Vec3 pos, Vec3 normal, float size, Color colour, std::optional<Vec3> forward, float res) {
    // A step of 0 or less would never reach the far edge.
    if (!(res > 0)) return;
    // `forward` only sets how the grid is turned within the plane and need not lie in it. It must
    // not be parallel to the normal, since their cross product is then zero and gives no
    // direction.
    const Vec3 side = engine::Normalized(glm::cross(normal, forward.value_or(engine::FORWARD)));
    const Vec3 up = engine::Normalized(glm::cross(side, normal));
    if (engine::LengthSquared(normal) == 0 || engine::LengthSquared(side) == 0 || engine::LengthSquared(up) == 0) {
        return;
    }

    // Starts a whole number of steps before `pos`, so that one line in each direction runs through
    // it. Size 4 and res 1 give -2 to 2, five lines each way; size 5 gives -2 to 3. A negative
    // size puts the end before the start and draws nothing.
    const float start = -std::trunc(size * 0.5f / res) * res, end = start + size;
    // Stepping stops where adding res no longer moves on, as it can for a grid very many steps wide.
    const auto lines = [&](auto draw) {
        for (float at = start; at <= end;) {
            draw(at);
            const float next = at + res;
            if (!(next > at)) break;
            at = next;
        }
    };
    // The first pass steps along `side` and draws lines along `up`; the second does the reverse.
    // Both span the same range, so the outline is a square.
    lines([&](float m) { Segment(pos + m * side + start * up, pos + m * side + end * up, colour); });
    lines([&](float o) { Segment(pos + start * side + o * up, pos + end * side + o * up, colour); });
}

void DebugDraw::DrawBox(Vec3 centre, Vec3 extents, Color colour, engine::Ref<engine::Transform> tm) {
    const DrawingCall call;
    const Frame frame = FrameOf(centre, tm);
    std::array<Vec3, _vertexBufferSize>& corners = Static()._vertexBuffer;
    // The extents are half sizes: 1 on an axis gives a box 2 wide there, before the scale.
    PutBoxCorners(corners, frame.origin, extents * frame.scale, frame.right, frame.up, frame.forward);

    static constexpr std::array<std::array<int, 2>, 12> EDGES{
        {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};
    // The corners of an edge differ in one bit of their index: by 1 along forward, by 2 along up
    // and by 4 along right, four edges each.
    for (const auto& [a, b] : EDGES) Segment(corners[a], corners[b], colour);
}

void DebugDraw::DrawCylinder(Vec3 centre, float radius, float height, float arcLength, Color colour,
                             const DPointTransform& T) {
    const DrawingCall call;
    const int segments = RingSegmentCount(radius, arcLength);
    const Vec3 bottom{centre.x, centre.y - height / 2, centre.z};
    const Vec3 top{centre.x, bottom.y + height, centre.z};

    // The transform is applied to the finished ring points, not to the centre, so it may also bend
    // or skew the shape.
    Vec3 lastBottom = Through(T, PointXZ(bottom, radius, 0)), lastTop = Through(T, PointXZ(top, radius, 0));
    for (int k = 1; k <= segments; ++k) {
        // Worked out from k each time instead of adding up steps, so rounding errors do not pile
        // up and the last point closes the ring.
        const float angle = float(k) * MathHelper::TAU / float(segments);
        const Vec3 nextBottom = Through(T, PointXZ(bottom, radius, angle));
        const Vec3 nextTop = Through(T, PointXZ(top, radius, angle));
        Segment(lastBottom, nextBottom, colour);
        Segment(lastTop, nextTop, colour);
        // One upright for each segment, at its starting point.
        Segment(lastBottom, lastTop, colour);
        lastBottom = nextBottom;
        lastTop = nextTop;
    }
}

void DebugDraw::DrawStar(Vec3 pos, float innerRadius, float outerRadius, Color colour,
                         engine::Ref<engine::Transform> tm) {
    const DrawingCall call;
    const Frame frame = FrameOf(pos, tm);
    std::array<Vec3, _vertexBufferSize>& points = Static()._vertexBuffer;
    // The inner radius is half the edge of the cube, so a corner lies sqrt(3) times as far from
    // the centre.
    PutBoxCorners(points, frame.origin, frame.scale * innerRadius, frame.right, frame.up, frame.forward);
    const Vec3 reach = frame.scale * outerRadius;
    // The tips follow the 8 corners, in pairs of - and + along right, up and forward. The buffer
    // therefore has to hold at least 14 points.
    points[8] = frame.origin - frame.right * reach.x;
    points[9] = frame.origin + frame.right * reach.x;
    points[10] = frame.origin - frame.up * reach.y;
    points[11] = frame.origin + frame.up * reach.y;
    points[12] = frame.origin - frame.forward * reach.z;
    points[13] = frame.origin + frame.forward * reach.z;

    // Each tip is joined to the four corners on its side of the cube.
    static constexpr std::array<std::array<int, 5>, 6> SPIKES{
        {{8, 0, 1, 2, 3}, {9, 4, 5, 6, 7}, {10, 0, 1, 4, 5}, {11, 2, 3, 6, 7}, {12, 0, 2, 4, 6}, {13, 1, 3, 5, 7}}};
    for (const auto& spike : SPIKES) {
        // Entry 0 of a spike is its tip, and the other four are corners.
        for (int i = 1; i < 5; ++i) Segment(points[spike[i]], points[spike[0]], colour);
    }
}

void DebugDraw::DrawRectangleXZ(Vec3 centre, float width, float height, Color colour, const DPointTransform& T) {
    const DrawingCall call;
    const float halfWidth = width / 2, halfHeight = height / 2;
    // The corners go round the outline, so joining neighbours never draws a diagonal. The width
    // lies along x and the height along z.
    const Vec3 a = Through(T, {centre.x - halfWidth, centre.y, centre.z - halfHeight});
    const Vec3 b = Through(T, {centre.x - halfWidth, centre.y, centre.z + halfHeight});
    const Vec3 c = Through(T, {centre.x + halfWidth, centre.y, centre.z + halfHeight});
    const Vec3 d = Through(T, {centre.x + halfWidth, centre.y, centre.z - halfHeight});
    Segment(a, b, colour);
    Segment(b, c, colour);
    Segment(c, d, colour);
    Segment(d, a, colour);
}

void DebugDraw::DrawCircle(Vec3 centre, float radius, float arcLength, Color colour, const DPointTransform& T) {
    const DrawingCall call;
    DrawRing(centre, radius, arcLength, colour, T, true);
}

void DebugDraw::DrawCircleXZ(Vec3 centre, float radius, float arcLength, Color colour, const DPointTransform& T) {
    const DrawingCall call;
    DrawRing(centre, radius, arcLength, colour, T, false);
}

void DebugDraw::DrawRing(Vec3 centre, float radius, float arcLength, Color colour, const DPointTransform& T,
                         bool isVertical) {
    // Like DrawPlaneGrid, this relies on the caller's DrawingCall. An upright ring lies in the XY
    // plane and starts at +x; a flat one lies in XZ and starts at +z.
    const auto point = [&](float angle) {
        if (!isVertical) return Through(T, PointXZ(centre, radius, angle));
        return Through(T, {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z});
    };
    const int segments = RingSegmentCount(radius, arcLength);
    Vec3 last = point(0);
    for (int k = 1; k <= segments; ++k) {
        const Vec3 next = point(float(k) * MathHelper::TAU / float(segments));
        Segment(last, next, colour);
        last = next;
    }
}

bool DebugDraw::CheckMaterial() {
    State& state = Static();
    // Tried again on each call while there is no shader, so a failed load is not final; until it
    // succeeds the immediate shapes draw nothing.
    if (!state._shader) state._shader = engine::LoadResource<engine::Shader>(SHADER_NAME);
    if (!state._material && state._shader) state._material = std::make_unique<engine::Material>(*state._shader);
    return state._shader && state._material;
}

void DebugDraw::DrawTriImmediate(Vec3 v0, Vec3 v1, Vec3 v2, Color faceColour, Color edgeColour,
                                 const DPointTransform& T) {
    // Comes before the material check, so that a pending override is dropped even when nothing is
    // drawn. The edges below go straight to the immediate pipeline and do not use the override.
    const DrawingCall call;
    if (!CheckMaterial()) return;
    const std::array corners{Through(T, v0), Through(T, v1), Through(T, v2)};
    // An alpha of 0 switches off the face or the edges separately.
    if (faceColour.a > 0) SendImmediate(engine::draw::Triangles, corners, faceColour);
    if (edgeColour.a > 0) {
        // Lines takes its points in pairs, so each corner appears twice.
        const std::array edges{corners[0], corners[1], corners[1], corners[2], corners[2], corners[0]};
        SendImmediate(engine::draw::Lines, edges, edgeColour);
    }
}

void DebugDraw::DrawQuadImmediate(Vec3 v0, Vec3 v1, Vec3 v2, Vec3 v3, Color faceColour, Color edgeColour,
                                  const DPointTransform& T) {
    const DrawingCall call;
    if (!CheckMaterial()) return;
    // The corners have to be given in order round the quad, as the edges join each to the next and
    // the last to the first.
    const std::array corners{Through(T, v0), Through(T, v1), Through(T, v2), Through(T, v3)};
    if (faceColour.a > 0) SendImmediate(engine::draw::Quads, corners, faceColour);
    if (edgeColour.a > 0) {
        const std::array edges{corners[0], corners[1], corners[1], corners[2],
                               corners[2], corners[3], corners[3], corners[0]};
        SendImmediate(engine::draw::Lines, edges, edgeColour);
    }
}

void DebugDraw::DrawCircleSectorImmediate(Vec3 position, engine::Quat rotation, float innerRadius, float outerRadius,
                                          float startAngle, float endAngle, float maxEdgeLength, Color fillColour,
                                          Color edgeColour, const DPointTransform& T) {
    const DrawingCall call;
    // The maximum edge length is a divisor in the vertex counts, so 0, negative values and NaN
    // stop here.
    if (!CheckMaterial() || !(maxEdgeLength > 0)) return;

    // In radians. A negative span runs the arcs the other way round.
    const float span = endAngle - startAngle;
    const auto [innerCount, outerCount] = SectorVertexCounts(span, innerRadius, outerRadius, maxEdgeLength);
    const int innerSegments = innerCount - 1, outerSegments = outerCount - 1;
    std::array<Vec3, _vertexBufferSize>& vertices = Static()._vertexBuffer;
    // Both arcs lie in the one scratch buffer, the inner first; SectorVertexCounts has made sure
    // that they fit.
    const std::span<Vec3> inner(vertices.data(), innerCount), outer(vertices.data() + innerCount, outerCount);
    const auto place = [&](float radius, int k, int segments) {
        // Rotation, then position, then T. T runs while the buffer is being filled, so it must not
        // itself draw a box, star or sector.
        return Through(T, rotation * ArcVertex(radius, startAngle, span, k, segments) + position);
    };
    for (int k = 0; k < innerCount; ++k) inner[k] = place(innerRadius, k, innerSegments);
    for (int k = 0; k < outerCount; ++k) outer[k] = place(outerRadius, k, outerSegments);

    if (fillColour.a > 0) {
        // Each outer segment takes the inner vertices up to its share; every triangle is new ground, so the strip
        // holds one triangle for each segment of either arc.
        std::array<Vec3, 3 * _vertexBufferSize> triangles;
        std::size_t used = 0;
        // Called innerSegments + outerSegments times at most, which is below the buffer's size, so
        // three points for each vertex are enough room.
        const auto triangle = [&](Vec3 a, Vec3 b, Vec3 c) {
            triangles[used++] = a;
            triangles[used++] = b;
            triangles[used++] = c;
        };
        const float ratio = float(innerCount) / float(outerCount);
        int reached = 0;
        for (int i = 0; i < outerSegments; ++i) {
            // With 3 inner and 5 outer vertices the ratio is 0.6, and the shares for i = 0 to 3
            // are 0, 1, 2 and 2. That gives 1, 2, 2 and 1 triangles: 6 for the 2 + 4 segments.
            int share = engine::CeilToInt(ratio * float(i));
            // Rounding up can pass the last inner vertex: with 2 inner and 5 outer, i = 3 gives
            // 1.2 and so 2, where the last index is 1. Rounding down brings it back.
            if (share >= innerCount) share = engine::FloorToInt(ratio * float(i));
            if (share >= innerCount) {
                engine::LogWarning("[DebugDraw.DrawCircleSectorImmediate] Inner vertex overflow for outer vertex {}",
                                   i);
                break;
            }
            // Fans from the outer vertex over the inner segments not yet covered, so that no gap
            // is left before the triangle on the outer segment.
            for (; reached < share; ++reached) triangle(outer[i], inner[reached], inner[reached + 1]);
            triangle(outer[i], inner[share], outer[i + 1]);
        }
        // Covers the inner segments that are left, from the last outer vertex. With 5 inner and 2
        // outer vertices the loop above makes one triangle and this makes four; with a single
        // outer vertex this makes the whole fill.
        for (; reached < innerSegments; ++reached) triangle(outer.back(), inner[reached], inner[reached + 1]);
        SendImmediate(engine::draw::Triangles, std::span(triangles.data(), used), fillColour);
    }

    if (edgeColour.a > 0) {
        // The arcs have at most the buffer's size less 2 segments together, and the two straight
        // sides are added to them; each edge takes two points.
        std::array<Vec3, 2 * (_vertexBufferSize + 2)> edges;
        std::size_t used = 0;
        const auto edge = [&](Vec3 a, Vec3 b) {
            edges[used++] = a;
            edges[used++] = b;
        };
        for (int k = 0; k < innerSegments; ++k) edge(inner[k], inner[k + 1]);
        for (int k = 0; k < outerSegments; ++k) edge(outer[k], outer[k + 1]);
        // The straight sides at the start and end angles. With an inner radius of 0 both begin at
        // the one inner vertex.
        edge(inner.front(), outer.front());
        edge(inner.back(), outer.back());
        SendImmediate(engine::draw::Lines, std::span(edges.data(), used), edgeColour);
    }
}
