/*
 * Builds triangle meshes for solids, flat sheets and tubes, and reworks finished ones in place.
 * Round solids start as a side view of points with normals, which is turned about the y axis into
 * rings that are then joined in pairs. Flat outlines are put in anticlockwise order and filled by
 * cutting off corners. Points go into a Shape before the triangles that use them, because their
 * normals decide which way a new triangle faces. A sharp edge is made by repeating a point with
 * another normal.
 */
#include "engine/render/model/shapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine::shapes {
namespace {

using glm::vec2;
using glm::vec3;

/// Edges of a profile or outline that meet at less than 40 degrees shade as one curved surface.
constexpr float SMOOTH_COSINE = 0.766f;
constexpr float TINY = 1e-6f;

template <typename Vector>
Vector Unit(Vector v) {
    const float length = glm::length(v);
    return length > 1e-12f ? v / length : Vector(0);
}

float Cross(vec2 a, vec2 b) {
    return a.x * b.y - a.y * b.x;
}

vec2 RightOf(vec2 from, vec2 to) {
    // Turns the edge a quarter clockwise: going up, (0, 1), gives (1, 0). So an anticlockwise
    // outline, or a side view drawn upwards, gets normals that face outwards.
    return Unit(vec2(to.y - from.y, from.x - to.x));
}

vec2 OnCircle(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

struct ProfilePoint {
    vec2 position;
    vec2 normal;
};
using Profile = std::vector<ProfilePoint>;

/// Gives a line its normals, doubling the point at each sharp corner.
Profile WithNormals(std::span<const vec2> line, bool closed) {
    Profile profile;
    const size_t count = line.size();
    for (size_t i = 0; i < count; ++i) {
        vec2 before = RightOf(line[(i + count - 1) % count], line[i]);
        vec2 after = RightOf(line[i], line[(i + 1) % count]);
        // An open line has no edge beyond its ends, so each end takes the normal of its one edge.
        if (!closed && i == 0) before = after;
        if (!closed && i == count - 1) after = before;
        if (glm::dot(before, after) > SMOOTH_COSINE) {
            profile.push_back({line[i], Unit(before + after)});
        } else {
            profile.insert(profile.end(), {{line[i], before}, {line[i], after}});
        }
    }
    return profile;
}

using Ring = std::vector<uint32_t>;

// Joins two rings of equal length. Nothing happens when a is empty, which lets Tube and Plane pass
// an empty ring on their first round.
void Bridge(Shape& shape, const Ring& a, const Ring& b, bool closed) {
    for (size_t i = 0; i + (closed ? 0 : 1) < a.size(); ++i) {
        const size_t next = (i + 1) % a.size();
        shape.AddQuad(a[i], a[next], b[next], b[i]);
    }
}

// Fans out from the first point, which suits convex rings. Fewer than three points give no
// triangle.
void Fill(Shape& shape, const Ring& ring) {
    for (size_t i = 1; i + 1 < ring.size(); ++i) shape.AddTriangle(ring[0], ring[i], ring[i + 1]);
}

Ring AddRing(Shape& shape, ProfilePoint point, Sweep sweep) {
    const bool closed = sweep.degrees >= 360;
    // An arc needs a point at both ends, so 8 sides take 9 points; a full ring takes 8 and joins
    // up.
    const int count = closed ? sweep.sides : sweep.sides + 1;
    // A pole facing straight up or down is one point, repeated to keep the rings equal in length
    // for Bridge. The tip of a cone has a slanted normal and so keeps separate points round the
    // axis.
    if (point.position.x < TINY && std::abs(point.normal.x) < TINY) {
        return Ring(count, shape.Add({0, point.position.y, 0}, {0, point.normal.y, 0}));
    }
    // A full ring starts half a side round, so that a face, not an edge, looks along z.
    const float step = glm::radians(sweep.degrees) / float(sweep.sides);
    const float start = closed ? step / 2 : -glm::radians(sweep.degrees) / 2;
    Ring ring;
    for (int i = 0; i < count; ++i) {
        const vec2 way = OnCircle(start + step * float(i));
        const auto turned = [&](vec2 v) { return vec3(v.x * way.y, v.y, v.x * way.x); };
        ring.push_back(shape.Add(turned(point.position), turned(point.normal)));
    }
    return ring;
}

Shape Revolve(const Profile& profile, Sweep sweep) {
    const bool closed = sweep.degrees >= 360;
    Shape shape;
    std::vector<Ring> rings;
    for (const ProfilePoint& point : profile) rings.push_back(AddRing(shape, point, sweep));
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const vec2 a = profile[i].position, b = profile[i + 1].position;
        // A flat lid is fanned from its rim and leaves out the centre point. With a partial arc
        // such a fan would cut straight across, so the lid is then bridged to the centre.
        const bool isLid = closed && a.y == b.y && std::min(a.x, b.x) < TINY;
        if (isLid) {
            Fill(shape, rings[a.x > b.x ? i : i + 1]);
        } else {
            Bridge(shape, rings[i], rings[i + 1], closed);
        }
    }
    return shape;
}

void AddArc(Profile& profile, vec2 centre, float radius, float fromDegrees, float toDegrees, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const vec2 normal = OnCircle(glm::radians(glm::mix(fromDegrees, toDegrees, float(i) / float(steps))));
        profile.push_back({centre + normal * radius, normal});
    }
}

int QuarterSteps(Sweep sweep) {
    return std::max(2, (sweep.sides + 2) / 4);
}

std::vector<vec2> Anticlockwise(std::span<const vec2> outline) {
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    std::vector<vec2> result(outline.begin(), outline.end());
    // The sum is twice the signed area, which is negative for a clockwise outline.
    if (area < 0) std::ranges::reverse(result);
    return result;
}

bool IsEar(const std::vector<vec2>& outline, const Ring& left, glm::uvec3 corner) {
    const vec2 a = outline[corner.x], b = outline[corner.y], c = outline[corner.z];
    if (Cross(b - a, c - b) <= 0) return false;
    return std::ranges::none_of(left, [&](uint32_t other) {
        const vec2& p = outline[other];
        if (p == a || p == b || p == c) return false;
        return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
    });
}

/// Clips ears off an anticlockwise outline, whose points are `ring` in the shape.
void FillOutline(Shape& shape, const std::vector<vec2>& outline, const Ring& ring) {
    Ring left(outline.size());
    std::iota(left.begin(), left.end(), 0u);
    // Misses count the corners tried since the last cut. After a whole round without an ear the
    // loop stops, so an outline that crosses itself may end up partly filled but cannot run for
    // ever.
    for (size_t i = 0, misses = 0; left.size() >= 3 && misses < left.size();) {
        const size_t count = left.size();
        i %= count;
        const glm::uvec3 corner(left[(i + count - 1) % count], left[i], left[(i + 1) % count]);
        if (IsEar(outline, left, corner)) {
            shape.AddTriangle(ring[corner.x], ring[corner.y], ring[corner.z]);
            left.erase(left.begin() + ptrdiff_t(i));
            misses = 0;
        } else {
            ++i;
            ++misses;
        }
    }
}

std::vector<vec2> Inset(const std::vector<vec2>& outline, float distance) {
    constexpr float SHARPEST_MITRE = 0.35f;
    std::vector<vec2> inset;
    const size_t count = outline.size();
    for (size_t i = 0; i < count; ++i) {
        const vec2 before = RightOf(outline[(i + count - 1) % count], outline[i]);
        const vec2 mitre = Unit(before + RightOf(outline[i], outline[(i + 1) % count]));
        // A corner has to move further than its edges: at a right angle the dot product is 0.707,
        // which gives 1.41 times the distance. The limit holds very sharp corners to about 2.9
        // times. Extrude relies on getting one point for each given one, in the same order.
        inset.push_back(outline[i] - mitre * distance / std::max(glm::dot(mitre, before), SHARPEST_MITRE));
    }
    return inset;
}

}  // namespace

uint32_t Shape::Add(vec3 position, vec3 normal) {
    points.push_back({position, normal});
    return uint32_t(points.size() - 1);
}

vec3 Shape::FaceNormal(glm::uvec3 triangle) const {
    const vec3 origin = points[triangle.x].position;
    return glm::cross(points[triangle.y].position - origin, points[triangle.z].position - origin);
}

// Drops triangles with next to no area, so callers may hand over collapsed quads. The corner
// normals decide the winding, so the corners can come in either order.
void Shape::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const vec3 face = FaceNormal({a, b, c});
    if (glm::length(face) < TINY / 10) return;
    const bool agrees = glm::dot(face, points[a].normal + points[b].normal + points[c].normal) >= 0;
    triangles.push_back(agrees ? glm::uvec3(a, b, c) : glm::uvec3(a, c, b));
}

void Shape::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

Shape Box(vec3 size, float bevel) {
    const vec3 half = glm::abs(size) / 2.f;
    bevel = std::clamp(bevel, 0.f, std::min({half.x, half.y, half.z}));
    Shape shape;
    // Each corner, numbered by a bit for each axis, has a point on each of its three faces.
    const auto at = [](int corner, int axis) { return uint32_t(corner * 3 + axis); };
    for (int corner = 0; corner < 8; ++corner) {
        const vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        for (int axis = 0; axis < 3; ++axis) {
            vec3 normal(0);
            normal[axis] = sign[axis];
            // For a cube of side 2 with a bevel of 0.2, the x point of the corner (1, 1, 1) is (1,
            // 0.8, 0.8). Without a bevel a corner's three points coincide, and the corner and edge
            // pieces vanish in AddTriangle.
            shape.Add(sign * (half - bevel) + normal * bevel, normal);
        }
        shape.AddTriangle(at(corner, 0), at(corner, 1), at(corner, 2));
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        const int bit = 1 << axis, uBit = 1 << u, vBit = 1 << v;
        for (int side : {0, bit}) {
            shape.AddQuad(at(side, axis), at(side | uBit, axis), at(side | uBit | vBit, axis), at(side | vBit, axis));
        }
        for (int edge : {0, uBit, vBit, uBit | vBit}) {
            shape.AddQuad(at(edge, u), at(edge | bit, u), at(edge | bit, v), at(edge, v));
        }
    }
    return shape;
}

Shape Cylinder(float bottomRadius, float topRadius, float height, float bevel, Sweep sweep) {
    const vec2 bottom(bottomRadius, -height / 2), top(topRadius, height / 2);
    const vec2 out = RightOf(bottom, top), along = Unit(top - bottom);
    // Held to the radius and half the height, so a cone, with no top radius, gets no bevel at its
    // tip.
    const float low = std::min({bevel, bottomRadius, height / 2}), high = std::min({bevel, topRadius, height / 2});
    return Revolve({{{0, bottom.y}, {0, -1}},
                    {{bottom.x - low, bottom.y}, {0, -1}},
                    {bottom + along * low, out},
                    {top - along * high, out},
                    {{top.x - high, top.y}, {0, 1}},
                    {{0, top.y}, {0, 1}}},
                   sweep);
}

Shape Sphere(Sweep sweep) {
    Profile profile;
    AddArc(profile, {}, 1, -90, 90, std::max(3, sweep.sides / 2 + 1));
    return Revolve(profile, sweep);
}

Shape Dome(Sweep sweep) {
    Profile profile{{{0, 0}, {0, -1}}, {{1, 0}, {0, -1}}};
    AddArc(profile, {}, 1, 0, 90, QuarterSteps(sweep));
    return Revolve(profile, sweep);
}

Shape Capsule(float radius, float height, Sweep sweep) {
    // The height includes both caps: radius 0.5 and height 2 leave a straight part of 1. A height
    // below twice the radius gives a plain sphere.
    const float half = std::max(0.f, height / 2 - radius);
    Profile profile;
    AddArc(profile, {0, -half}, radius, -90, 0, QuarterSteps(sweep));
    AddArc(profile, {0, half}, radius, 0, 90, QuarterSteps(sweep));
    return Revolve(profile, sweep);
}

Shape Torus(float radius, float thickness, int tubeSides, Sweep sweep) {
    Profile profile;
    // The arc ends on a copy of its first point, which closes the tube, since Revolve does not
    // join the last profile point to the first.
    AddArc(profile, {radius, 0}, thickness, 0, 360, tubeSides);
    return Revolve(profile, sweep);
}

Shape Geodesic(int detail) {
    Shape shape;
    const auto add = [&](vec3 point) { return shape.Add(Unit(point), Unit(point)); };
    const uint32_t top = add({0, 1, 0}), bottom = add({0, -1, 0});
    Ring band;
    for (int i = 0; i < 10; ++i) {
        const vec2 way = OnCircle(glm::radians(36.f * float(i)));
        // Even points lie above the middle and odd ones below, so with top and bottom they form
        // the 12 corners of an icosahedron. The choice of top or bottom in the next loop depends
        // on that.
        band.push_back(add({way.x, i % 2 == 0 ? 0.5f : -0.5f, way.y}));
    }
    for (int i = 0; i < 10; ++i) {
        shape.AddTriangle(band[i], band[(i + 1) % 10], band[(i + 2) % 10]);
        shape.AddTriangle(band[i], band[(i + 2) % 10], i % 2 == 0 ? top : bottom);
    }
    for (int step = 0; step < detail; ++step) {
        // Neighbouring triangles both ask for the middle of their shared edge; looking it up by
        // its sorted ends gives them the same point. The sum needs no halving, as add brings it to
        // the sphere.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
        const auto middle = [&](uint32_t a, uint32_t b) {
            const auto [entry, isNew] = middles.try_emplace(std::minmax(a, b));
            if (isNew) entry->second = add(shape.points[a].position + shape.points[b].position);
            return entry->second;
        };
        // The old list is moved out first, so the loop can append to shape.triangles. The four
        // parts keep the winding of the whole.
        for (const glm::uvec3& t : std::exchange(shape.triangles, {})) {
            const uint32_t xy = middle(t.x, t.y), yz = middle(t.y, t.z), zx = middle(t.z, t.x);
            shape.triangles.insert(shape.triangles.end(), {{t.x, xy, zx}, {t.y, yz, xy}, {t.z, zx, yz}, {xy, yz, zx}});
        }
    }
    return shape;
}

Shape Lathe(std::span<const vec2> profile, Sweep sweep) {
    return Revolve(WithNormals(profile, false), sweep);
}

Shape Extrude(std::span<const vec2> points, float depth, float bevel) {
    // Depth must not be negative, as clamp needs its limits in order.
    bevel = std::clamp(bevel, 0.f, depth / 2);
    const std::vector<vec2> outline = Anticlockwise(points);
    const std::vector<vec2> inset = Inset(outline, bevel);
    const Profile wall = WithNormals(outline, true);
    Shape shape;
    std::vector<Ring> rims;
    for (const float side : {-1.f, 1.f}) {
        Ring face, rim, faceAtRim;
        for (const vec2& point : inset) face.push_back(shape.Add({point, side * depth / 2}, {0, 0, side}));
        FillOutline(shape, inset, face);
        for (const ProfilePoint& point : wall) {
            rim.push_back(shape.Add({point.position, side * (depth / 2 - bevel)}, {point.normal, 0}));
            // A sharp corner is two points in the wall but one in the face, so the face point is
            // found by place. Exact comparison works because WithNormals copies positions
            // unchanged.
            faceAtRim.push_back(face[std::ranges::find(outline, point.position) - outline.begin()]);
        }
        Bridge(shape, faceAtRim, rim, true);
        rims.push_back(rim);
    }
    Bridge(shape, rims[0], rims[1], true);
    return shape;
}

Shape Tube(std::span<const vec3> path, vec2 radii, int sides) {
    Shape shape;
    // The path needs at least two points: last is a divisor below, and would wrap round for an
    // empty path.
    const size_t last = path.size() - 1;
    vec3 heading(0, 1, 0);
    glm::quat frame(1, 0, 0, 0);
    Ring previous;
    for (size_t i = 0; i <= last; ++i) {
        const vec3 way = Unit(Unit(path[i] - path[i == 0 ? 0 : i - 1]) + Unit(path[std::min(i + 1, last)] - path[i]));
        // Each ring is turned from the one before by the shortest way, which keeps the tube from
        // twisting. Where the path doubles straight back, the direction is zero and the old frame
        // stays.
        if (way != vec3(0)) frame = glm::rotation(std::exchange(heading, way), way) * frame;
        const float radius = glm::mix(radii.x, radii.y, float(i) / float(last));
        Ring ring, lid;
        for (int side = 0; side < sides; ++side) {
            const vec2 round = OnCircle(glm::two_pi<float>() * (float(side) + 0.5f) / float(sides));
            const vec3 out = frame * vec3(round.x, 0, round.y);
            ring.push_back(shape.Add(path[i] + out * radius, out));
            if (i == 0 || i == last) lid.push_back(shape.Add(path[i] + out * radius, i == 0 ? -heading : heading));
        }
        Fill(shape, lid);
        Bridge(shape, previous, ring, true);
        previous = ring;
    }
    return shape;
}

Shape Plane(vec2 size, glm::ivec2 cells) {
    Shape shape;
    Ring previous;
    for (int z = 0; z <= cells.y; ++z) {
        Ring row;
        for (int x = 0; x <= cells.x; ++x) {
            const vec2 point = (vec2(x, z) / vec2(cells) - 0.5f) * size;
            row.push_back(shape.Add({point.x, 0, point.y}, {0, 1, 0}));
        }
        Bridge(shape, previous, row, false);
        previous = row;
    }
    return shape;
}

Shape Patch(std::span<const vec2> points) {
    const std::vector<vec2> outline = Anticlockwise(points);
    Shape shape;
    Ring ring;
    // The outline's y becomes z, which reverses its winding seen from above; AddTriangle puts that
    // right by the upward normals.
    for (const vec2& point : outline) ring.push_back(shape.Add({point.x, 0, point.y}, {0, 1, 0}));
    FillOutline(shape, outline, ring);
    return shape;
}

// Calls move four times for each point, up to 0.001 away from it, so move has to depend on the
// position alone and work just outside the shape.
void Deform(Shape& shape, const std::function<vec3(vec3)>& move) {
    constexpr float STEP = 1e-3f;
    for (Shape::Point& point : shape.points) {
        const vec3 moved = move(point.position);
        const auto slope = [&](vec3 axis) { return (move(point.position + axis * STEP) - moved) / STEP; };
        const vec3 x = slope({1, 0, 0}), y = slope({0, 1, 0}), z = slope({0, 0, 1});
        // The cross products of the slopes form the matrix that carries normals. Stretching x by 2
        // takes a normal along (1, 1, 0) to one along (1, 2, 0), as the flatter surface needs.
        const vec3 normal = Unit(glm::mat3(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y)) * point.normal);
        point = {moved, normal == vec3(0) ? point.normal : normal};
    }
}

// Gives each triangle three points of its own with the face's normal, so nothing is shared and the
// faces shade flat. Normals set earlier are lost.
void Facet(Shape& shape) {
    Shape faceted;
    for (const glm::uvec3& triangle : shape.triangles) {
        const vec3 normal = Unit(shape.FaceNormal(triangle));
        const uint32_t first = uint32_t(faceted.points.size());
        for (int i = 0; i < 3; ++i) faceted.Add(shape.points[triangle[i]].position, normal);
        faceted.AddTriangle(first, first + 1, first + 2);
    }
    shape = std::move(faceted);
}

void RemoveFaces(Shape& shape, vec3 direction) {
    constexpr float SQUARELY = 0.5f;  // Wide enough to take the bevel round a face as well.
    constexpr uint32_t UNUSED = ~0u;
    Shape kept;
    std::vector<uint32_t> renumbered(shape.points.size(), UNUSED);
    for (glm::uvec3 triangle : shape.triangles) {
        // Takes faces within 60 degrees of the direction, which has to be of unit length. A bevel
        // at 45 degrees has a cosine of 0.71 and goes too.
        if (glm::dot(Unit(shape.FaceNormal(triangle)), direction) > SQUARELY) continue;
        for (int i = 0; i < 3; ++i) {
            uint32_t& number = renumbered[triangle[i]];
            const Shape::Point& point = shape.points[triangle[i]];
            // A point is copied when a kept triangle first uses it, so shared points stay shared
            // and unused ones are gone. Bounds measured from the points afterwards depend on that.
            if (number == UNUSED) number = kept.Add(point.position, point.normal);
            triangle[i] = number;
        }
        kept.triangles.push_back(triangle);
    }
    shape = std::move(kept);
}

}  // namespace engine::shapes
