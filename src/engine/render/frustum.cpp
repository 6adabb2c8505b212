/*
 * Reads the six planes straight from a view-projection matrix and tests spheres against them.
 */
#include "engine/render/frustum.h"

namespace engine {

Frustum::Frustum(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    for (int side = 0; side < SIDE_COUNT; ++side) {
        // Clip space keeps x between -w and w, so w + x >= 0 is the left plane and w - x >= 0 the
        // right.
        const Vec4 plane = side % 2 == 0 ? rows[3] + rows[side / 2] : rows[3] - rows[side / 2];
        // A unit normal makes distances comparable with a radius.
        const float length = glm::length(Vec3(plane));
        planes[side] = {Vec3(plane) / length, plane.w / length};
    }
}

bool Frustum::Touches(Vec3 center, float radius) const {
    return std::ranges::all_of(planes, [&](const Plane& plane) { return plane.SignedDistanceTo(center) >= -radius; });
}

}  // namespace engine
