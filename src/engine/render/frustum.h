#pragma once

#include <array>

#include "engine/math/shapes.h"

namespace engine {

/// The six planes round what a camera sees, facing inward.
struct Frustum {
    enum Side { LEFT, RIGHT, BOTTOM, TOP, NEAR, FAR, SIDE_COUNT };

    explicit Frustum(const Mat4& viewProjection);

    /// False only for what lies wholly outside one of the planes.
    bool Touches(const Bounds& box) const {
        for (const Plane& plane : planes) {
            if (plane.SignedDistanceTo(box.center) < -glm::dot(glm::abs(plane.normal), box.extents)) return false;
        }
        return true;
    }
    bool Touches(Vec3 center, float radius) const;

    std::array<Plane, SIDE_COUNT> planes;
};

}  // namespace engine
