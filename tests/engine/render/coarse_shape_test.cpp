/*
 * Checks that CoarseShape cuts down a triangle list without opening it, swelling it or losing its
 * outline. The result is a list of indices into the same vertices, so the helpers take the indices
 * apart from the surface and can measure the whole and the coarse version alike. The first test
 * covers closed shapes, the second an open tube with a tiny separate part beside it.
 */
#include "engine/render/assets/coarse_shape.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/math/shapes.h"
#include "engine/render/model/shapes.h"

namespace {

using namespace engine;

struct Surface {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

Surface SurfaceOf(const shapes::Shape& shape, glm::vec3 shift = {}) {
    Surface surface;
    for (const auto& point : shape.points) surface.vertices.push_back({point.position + shift, point.normal});
    for (const glm::uvec3& triangle : shape.triangles)
        surface.indices.insert(surface.indices.end(), {triangle.x, triangle.y, triangle.z});
    return surface;
}

/// How many times the closed surface winds round the point: 1 inside, 1/2 on it and 0 outside.
double WindingAt(const Surface& surface, std::span<const uint32_t> indices, glm::dvec3 point) {
    // Each triangle adds the signed solid angle it covers as seen from the point; round an
    // enclosed point these add up to 4 pi.
    double solidAngle = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto corner = [&](size_t n) { return glm::dvec3(surface.vertices[indices[i + n]].position) - point; };
        const glm::dvec3 a = corner(0), b = corner(1), c = corner(2);
        const double la = glm::length(a), lb = glm::length(b), lc = glm::length(c);
        const double turn = glm::dot(a, glm::cross(b, c));
        const double across = la * lb * lc + glm::dot(a, b) * lc + glm::dot(a, c) * lb + glm::dot(b, c) * la;
        // atan2 gives half the angle and stays right when across is negative, as it can be for a
        // large triangle seen from close by.
        solidAngle += 2 * std::atan2(turn, across);
    }
    return solidAngle / (4 * PI);
}

/// Whether every edge is met once from each side, so that the surface has no hole and no fold.
bool IsClosed(const Surface& surface, std::span<const uint32_t> indices) {
    // Corners are told apart by place and not by index: faces with normals of their own have
    // several vertices at one point, and their shared edges would otherwise look open.
    const auto place = [&](uint32_t index) {
        const Vec3 p = surface.vertices[index].position;
        return std::tuple(p.x, p.y, p.z);
    };
    std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> uses;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Edges are counted with their direction: triangle 0, 1, 2 uses 0-1, 1-2 and 2-0, so a
        // neighbour wound the same way uses 1-0.
        for (size_t n = 0; n < 3; ++n) ++uses[{place(indices[i + n]), place(indices[i + (n + 1) % 3])}];
    }
    // An empty list passes, so the caller has to check separately that there are triangles.
    return std::ranges::all_of(uses, [&](const auto& edge) {
        const auto back = uses.find({edge.first.second, edge.first.first});
        return edge.second == 1 && back != uses.end() && back->second == 1;
    });
}

Bounds BoundsOf(const Surface& surface, std::span<const uint32_t> indices) {
    // Starts at the first corner so that the origin is not drawn in; the list must not be empty.
    Bounds bounds{surface.vertices[indices[0]].position, {}};
    for (const uint32_t index : indices) bounds.Encapsulate(surface.vertices[index].position);
    return bounds;
}

TEST(CoarseShape, KeepsTheOutlineWithinTheSurfaceWithFewerTriangles) {
    constexpr float TOLERANCE = 0.1f;
    shapes::Shape faceted = shapes::Sphere({.sides = 16});
    shapes::Facet(faceted);
    const std::pair<const char*, shapes::Shape> cases[] = {
        {"ball", shapes::Sphere({.sides = 12})},
        {"faceted ball", faceted},
        {"ring, hollow in the middle", shapes::Torus(1, 0.4f, 10, {.sides = 16})},
        {"bevelled box", shapes::Box({2, 1, 1}, 0.15f)},
        {"capsule", shapes::Capsule(0.5f, 2, {.sides = 12})},
    };
    for (const auto& [name, shape] : cases) {
        SCOPED_TRACE(name);
        const Surface surface = SurfaceOf(shape);
        const std::vector<uint32_t> coarse = CoarseShape(surface.vertices, surface.indices, TOLERANCE);
        ASSERT_EQ(coarse.size() % 3, 0u);
        EXPECT_LT(coarse.size(), surface.indices.size() * 3 / 4);
        EXPECT_GT(coarse.size(), 0u);
        for (const uint32_t index : coarse) ASSERT_LT(index, surface.vertices.size());

        // Still closed, and nowhere swollen beyond the surface, which would shadow itself.
        EXPECT_TRUE(IsClosed(surface, coarse));
        for (size_t i = 0; i < coarse.size(); i += 3) {
            const auto corner = [&](size_t n) { return glm::dvec3(surface.vertices[coarse[i + n]].position); };
            const glm::dvec3 outward = glm::normalize(glm::cross(corner(1) - corner(0), corner(2) - corner(0)));
            // The middle of a face that was kept lies on the surface itself, where the winding is
            // 1/2, so the point is moved inwards by 0.001 to read about 1. A triangle without area
            // gives NaN and fails the check.
            const glm::dvec3 justInside = (corner(0) + corner(1) + corner(2)) / 3.0 - outward * 1e-3;
            ASSERT_GT(WindingAt(surface, surface.indices, justInside), 0.5) << "triangle " << i / 3;
        }
        const Bounds kept = BoundsOf(surface, coarse), whole = BoundsOf(surface, surface.indices);
        EXPECT_LT(glm::length(kept.extents - whole.extents), 2 * TOLERANCE);
    }
}

TEST(CoarseShape, LeavesOutSmallPartsAndKeepsOpenRims) {
    constexpr float TOLERANCE = 0.05f;
    // An open tube: leave out its lids, which face along y.
    shapes::Shape tube = shapes::Cylinder(1, 1, 1, 0, {.sides = 24});
    shapes::RemoveFaces(tube, {0, 1, 0});
    shapes::RemoveFaces(tube, {0, -1, 0});
    Surface surface = SurfaceOf(tube);
    const Surface speck = SurfaceOf(shapes::Sphere({.sides = 8}), {3, 0, 0});
    // The tube's vertices come first, so an index from here on belongs to the speck.
    const auto first = uint32_t(surface.vertices.size());
    // The speck was shifted by 3 before it is shrunk, so its centre ends at 3 * 0.04 + 3 = 3.12,
    // clear of the tube.
    for (const Vertex& vertex : speck.vertices) surface.vertices.push_back({vertex.position * 0.04f + Vec3(3, 0, 0)});
    for (const uint32_t index : speck.indices) surface.indices.push_back(first + index);

    const std::vector<uint32_t> coarse = CoarseShape(surface.vertices, surface.indices, TOLERANCE);
    // BoundsOf reads the first index, so an empty result has to stop the test here.
    ASSERT_FALSE(coarse.empty());
    EXPECT_TRUE(std::ranges::all_of(coarse, [&](uint32_t index) { return index < first; })) << "the speck is left out";
    const Bounds kept = BoundsOf(surface, coarse),
                 tubeBounds = BoundsOf(surface, std::span(surface.indices).first(tube.triangles.size() * 3));
    // The height of the open rims must be kept far more exactly than TOLERANCE, which still
    // applies to the overall extents below.
    EXPECT_NEAR(kept.Max().y, tubeBounds.Max().y, 1e-5);
    EXPECT_NEAR(kept.Min().y, tubeBounds.Min().y, 1e-5);
    EXPECT_LT(glm::length(kept.extents - tubeBounds.extents), 2 * TOLERANCE);
    EXPECT_TRUE(CoarseShape(surface.vertices, {}, TOLERANCE).empty());
}

}  // namespace
