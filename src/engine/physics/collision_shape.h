#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// A collider's volume in world space: every point within `radius` of a box, the core.
/// A box has no radius, a sphere's core is a point, and a capsule's is a segment along its y axis.
struct CollisionShape {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 coreHalfSize{0.0f};
    float radius = 0.0f;

    /// False for a shape that is a mere point or holds a number that is not finite. Such a shape touches nothing.
    bool IsValid() const;

    /// Half the size of the upright box around the shape.
    glm::vec3 BoundsHalfSize() const;

    /// The surface counts as inside.
    bool Contains(const glm::vec3& point) const;

    bool Overlaps(const CollisionShape& other) const;

    /// How far along the unit vector `direction` a ray enters the shape; none when it misses or starts inside.
    std::optional<float> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;

    bool operator==(const CollisionShape&) const = default;
};

}  // namespace engine
