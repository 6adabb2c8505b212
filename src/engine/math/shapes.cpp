/*
 * Tests and builds simple shapes, with boxes handled by centre and half-size so that most tests
 * reduce to one comparison per axis. A point counts as a box of zero size, which lets Contains and
 * Encapsulate share the code for boxes.
 */
#include "engine/math/shapes.h"

namespace engine {

bool Rect::Contains(Vec2 point) const {
    // The upper edges are left out, so a point on the border of two adjoining rectangles belongs
    // to just one.
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::Overlaps(const Rect& other) const {
    // Rectangles that only share an edge don't overlap, whereas Bounds that touch do.
    return glm::all(glm::lessThan(other.Min(), Max())) && glm::all(glm::lessThan(Min(), other.Max()));
}

bool Bounds::Contains(Vec3 point) const {
    return Overlaps({point, Vec3(0)});
}

bool Bounds::Overlaps(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(glm::abs(other.center - center), extents + other.extents));
}

void Bounds::Encapsulate(Vec3 point) {
    Encapsulate(Bounds{point, Vec3(0)});
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    // Each column times its half-size is where a half-edge ends up, and the absolute values add up
    // to the farthest reach. A cube of half-size 1 turned 45 degrees about y reaches 1.41 in x and
    // z.
    const Vec4 reach =
        glm::abs(matrix[0] * extents.x) + glm::abs(matrix[1] * extents.y) + glm::abs(matrix[2] * extents.z);
    return {TransformPoint(matrix, center), reach};
}

Plane Plane::Through(Vec3 point, Vec3 normal) {
    const Vec3 unit = Normalized(normal);
    return {unit, -glm::dot(unit, point)};
}

std::optional<float> Plane::Intersect(const Ray& ray) const {
    const float approach = glm::dot(normal, ray.direction);
    if (approach == 0) return std::nullopt;
    // The result counts in lengths of `direction`, as Ray::At does, so the direction needn't have
    // length 1.
    const float along = -SignedDistanceTo(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

}  // namespace engine
