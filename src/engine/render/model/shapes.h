#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

/// The geometry that model parts are made of. Shapes are centred on their origin, with their axis along y.
namespace engine::shapes {

/// Triangles without colour, clockwise seen from outside.
struct Shape {
    struct Point {
        glm::vec3 position;
        glm::vec3 normal;
    };

    uint32_t Add(glm::vec3 position, glm::vec3 normal);
    /// Winds the triangle to agree with its points' normals; leaves out one that has no area.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    /// Not normalised.
    glm::vec3 FaceNormal(glm::uvec3 triangle) const;

    std::vector<Point> points;
    std::vector<glm::uvec3> triangles;
};

/// How a round shape is cut about its axis.
struct Sweep {
    int sides = 8;
    float degrees = 360;  ///< Less than a full turn is centred on +z.
};

/// A bevel keeps the normals of the faces on either side, so it shades as a rounded edge at the cost of a chamfer.
Shape Box(glm::vec3 size, float bevel);
Shape Cylinder(float bottomRadius, float topRadius, float height, float bevel, Sweep sweep);
/// A ball of radius 1.
Shape Sphere(Sweep sweep);
/// The upper half of `Sphere`, closed at y = 0.
Shape Dome(Sweep sweep);
/// `height` includes the round ends.
Shape Capsule(float radius, float height, Sweep sweep);
Shape Torus(float radius, float thickness, int tubeSides, Sweep sweep);
/// A ball of radius 1 with even facets: 20, and four times as many for each step of `detail`.
Shape Geodesic(int detail);
/// Turns a profile of (radius, y) points about y. The outside is on the right of the way the profile runs.
Shape Lathe(std::span<const glm::vec2> profile, Sweep sweep);
/// Gives an outline in the x-y plane, convex or not, a depth along z.
Shape Extrude(std::span<const glm::vec2> outline, float depth, float bevel);
/// A closed pipe through at least two points, whose radius goes evenly from `radii.x` to `radii.y`.
Shape Tube(std::span<const glm::vec3> path, glm::vec2 radii, int sides);
/// A grid at y = 0 that faces up.
Shape Plane(glm::vec2 size, glm::ivec2 cells);
/// An outline of (x, z) points at y = 0 that faces up.
Shape Patch(std::span<const glm::vec2> outline);

/// Moves every point, turning the normals to match.
void Deform(Shape& shape, const std::function<glm::vec3(glm::vec3)>& move);
/// Gives each triangle its own points and one normal, for a faceted look.
void Facet(Shape& shape);
/// Removes the triangles that face squarely along `direction`, and the points that only they used.
void RemoveFaces(Shape& shape, glm::vec3 direction);

}  // namespace engine::shapes
