/*
 * Small stateless helpers that move points out of a transform's space, measure and reshape vectors
 * and rectangles, and walk box corners and triangle lists. The point, vector and direction
 * functions build on one another, each adding one step, and the triangle walk is a search that
 * never matches.
 */
#include "utilities/geometry_extensions.h"

#include "utilities/math_helper.h"

namespace Extensions {

using engine::Rect;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

Vec3 LocalTransformPoint(const Transform& t, Vec3 p) {
    // Scale, then rotation, then position: with scale 2, no rotation and position (5, 0, 0), the
    // point (1, 0, 0) becomes (7, 0, 0).
    return t.LocalPosition() + LocalTransformVector(t, p);
}

Vec3 LocalTransformVector(const Transform& t, Vec3 v) {
    // The scale runs along the transform's own axes, so it has to come before the rotation.
    return LocalTransformDirection(t, v * t.LocalScale());
}

Vec3 LocalTransformDirection(const Transform& t, Vec3 d) {
    return t.LocalRotation() * d;
}

bool IsInfrontOf(const engine::SceneMember& targ, const engine::SceneMember& other, float distanceOffset) {
    const Transform& viewer = other.GetTransform();
    // Only the part along the facing direction counts, not the offset to the side. The test is
    // strict, so two members in the same place give false at offset 0.
    return glm::dot(targ.GetTransform().Position() - viewer.Position(), viewer.Forward()) > distanceOffset;
}

Vec2 Divide(Vec2 targ, Vec2 other) {
    return targ / other;
}

Vec2 Multiply(Vec2 targ, Vec2 other) {
    return targ * other;
}

float SqrMagnitudeXZ(Vec3 targ) {
    return targ.z * targ.z + targ.x * targ.x;
}

float MagnitudeXZ(Vec3 targ) {
    return std::sqrt(SqrMagnitudeXZ(targ));
}

Vec3 WrapAngles(Vec3 v) {
    return MathHelper::WrapAngles(v);
}

Rect Translate(Rect target, float x, float y) {
    return {target.x + x, target.y + y, target.width, target.height};
}

Rect Translate(Rect target, Vec2 offset) {
    return Translate(target, offset.x, offset.y);
}

Rect Combine(Rect thisRect, Rect otherRect) {
    // A rectangle without size still counts by its position: (0, 0, 2, 2) with (5, 5, 0, 0) gives
    // (0, 0, 5, 5).
    const Vec2 min = glm::min(thisRect.Min(), otherRect.Min());
    const Vec2 size = glm::max(thisRect.Max(), otherRect.Max()) - min;
    return {min.x, min.y, size.x, size.y};
}

void ForEachCorner(const engine::Bounds& bounds, const std::function<void(Vec3)>& action) {
    static const Vec3 CORNERS[] = {{1, 1, 1},   {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1},
                                   {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}};
    // Visits all eight, the four with positive z first, even when a flat box makes some coincide.
    // The action must be set, as calling an empty one throws.
    for (const Vec3& corner : CORNERS) action(bounds.center + corner * bounds.extents);
}

void ForEachTriangle(std::span<const int> triangles, const std::function<void(int, int, int, int)>& action) {
    // Needed here because the lambda below is never empty, so the check in FindTriangle would not
    // notice.
    if (!action) return;
    FindTriangle(triangles, [&](int triangle, int first, int second, int third) {
        action(triangle, first, second, third);
        return false;
    });
}

int FindTriangle(std::span<const int> triangles, const std::function<bool(int, int, int, int)>& match) {
    // The division drops an incomplete triangle: 7 indices make 2 triangles. An empty `match` ends
    // the loop at once and gives -1.
    for (int i = 0; match && i < std::ssize(triangles) / 3; ++i) {
        if (match(i, triangles[3 * i], triangles[3 * i + 1], triangles[3 * i + 2])) return i;
    }
    return -1;
}

}  // namespace Extensions
