#pragma once

#include <optional>

#include "engine/math/vector.h"

namespace engine {

/// A rectangle given by its lowest corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return Min() + Size() / 2.0f; }
    bool Contains(Vec2 point) const;
    bool Overlaps(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};
BOOST_DESCRIBE_STRUCT(Rect, (), (x, y, width, height))

/// An axis-aligned box given by its centre and its half-size.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) / 2.0f, (max - min) / 2.0f}; }

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(Vec3 point) const;
    bool Overlaps(const Bounds& other) const;
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    /// The smallest axis-aligned box around this one after `matrix`.
    Bounds Transformed(const Mat4& matrix) const;
};
BOOST_DESCRIBE_STRUCT(Bounds, (), (center, extents))

struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// The points x with dot(normal, x) + distance = 0.
struct Plane {
    Vec3 normal;
    float distance = 0;

    static Plane Through(Vec3 point, Vec3 normal);

    float SignedDistanceTo(Vec3 point) const { return glm::dot(normal, point) + distance; }
    /// How far along the ray the plane lies; none when it is parallel or behind.
    std::optional<float> Intersect(const Ray& ray) const;
};

}  // namespace engine
