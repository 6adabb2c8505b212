/*
 * Moves boxes and planes from one space to another and finds nearest points on lines and segments.
 * A box is handled as a centre and half-sizes: the overloads either hand a matrix to
 * Bounds::Transformed or add up absolute axis contributions. A plane travels as one of its points
 * plus its normal. The line-to-line search shares one static solver between calls, so two threads
 * must not run it at the same time.
 */
#include "utilities/geometry/shape_maths.h"

#include "utilities/geometry/sim_eq_solver.h"

namespace MathHelper {

using engine::Bounds;
using engine::Plane;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

// Counts `distance` from the plane to the origin along a unit normal: normal (0, 1, 0) with
// distance -3 gives the point (0, 3, 0).
Vec3 PointNearestOrigin(const Plane& plane) {
    return -plane.distance * plane.normal;
}

template <class Vector>
Vector ClosestOnSegment(Vector point, Vector start, Vector end) {
    // The two products add up to the squared length of the segment. From 0 to 10 with the point at
    // 3 they are 70 and 30, so the mix takes 0.7 of the start and 0.3 of the end, which is 3.
    const float beforeEnd = glm::dot(point - end, start - end);
    const float pastStart = glm::dot(point - start, end - start);
    // A segment of zero length always returns here, so the division below never has a zero
    // divisor.
    if (pastStart <= 0) return start;
    if (beforeEnd <= 0) return end;
    return glm::mix(end, start, beforeEnd / (beforeEnd + pastStart));
}

}  // namespace

Vec3 TransformExtents(const Transform& tm, Vec3 extents) {
    return TransformExtents(tm.LocalToWorld(), extents);
}

Vec3 TransformExtents(const engine::Mat4& m, Vec3 extents) {
    // Only the half-sizes are kept; where the box ends up is dropped.
    return TransformBounds(m, {.extents = extents}).extents;
}

Vec3 TransformExtents(const SimpleTransform& tm, Vec3 extents) {
    // Absolute values keep the axes from cancelling out. After a quarter turn about the up axis,
    // (2, 1, 1) becomes (1, 1, 2).
    return glm::abs(tm.right() * extents.x) + glm::abs(tm.up() * extents.y) + glm::abs(tm.forward() * extents.z);
}

Bounds TransformBounds(const Transform& tm, const Bounds& bounds) {
    return bounds.Transformed(tm.LocalToWorld());
}

Bounds TransformBounds(const engine::Mat4& m, const Bounds& bounds) {
    return bounds.Transformed(m);
}

Bounds TransformBounds(const SimpleTransform& tm, const Bounds& bounds) {
    return {tm.TransformPoint(bounds.center), TransformExtents(tm, bounds.extents)};
}

Vec3 InverseTransformExtents(const Transform& tm, Vec3 extents) {
    return TransformExtents(tm.WorldToLocal(), extents);
}

Vec3 InverseTransformExtents(const SimpleTransform& tm, Vec3 extents) {
    // Projecting onto each axis undoes the rotation without an inverse, provided that the axes
    // have unit length. Going there and back can still grow a box: at 45 degrees a 1 by 1 side
    // becomes 1.41, then 2.
    return {ExtentInDirection(extents, tm.right()), ExtentInDirection(extents, tm.up()),
            ExtentInDirection(extents, tm.forward())};
}

Bounds InverseTransformBounds(const Transform& tm, const Bounds& bounds) {
    return bounds.Transformed(tm.WorldToLocal());
}

Bounds InverseTransformBounds(const SimpleTransform& tm, const Bounds& bounds) {
    return {tm.InverseTransformPoint(bounds.center), InverseTransformExtents(tm, bounds.extents)};
}

Vec2 RotateExtents2(Vec2 e, float angle) {
    // Signs do not matter to a symmetric box, so an angle and its negative give the same result. A
    // quarter turn makes (3, 1) into (1, 3).
    const float cos = std::abs(std::cos(angle));
    const float sin = std::abs(std::sin(angle));
    return {cos * e.x + sin * e.y, sin * e.x + cos * e.y};
}

float ExtentInDirection(Vec2 extents, Vec2 direction) {
    // This is the reach of the corner furthest along: (2, 1) along (0.6, -0.8) gives 1.2 + 0.8 =
    // 2.
    return glm::dot(glm::abs(extents), glm::abs(direction));
}

float ExtentInDirection(Vec3 extents, Vec3 direction) {
    return glm::dot(glm::abs(extents), glm::abs(direction));
}

Vec3 GetBoxMaxCorner(engine::Quat boxRot, Vec3 direction) {
    // The signs are wanted on the box's own axes, so the direction is turned into them first.
    const Vec3 local = VeltoEngine::Rotation3d(boxRot).InverseRotateVector(direction);
    return {engine::Sign(local.x), engine::Sign(local.y), engine::Sign(local.z)};
}

Plane TransformPlane(engine::Ref<Transform> tm, const Plane& plane) {
    if (!tm) return plane;
    // Position and scale reach the new plane through the moved point; the distance is worked out
    // again from it.
    return Plane::Through(tm->TransformPoint(PointNearestOrigin(plane)), tm->Rotation() * plane.normal);
}

Plane InverseTransformPlane(engine::Ref<Transform> tm, const Plane& plane) {
    if (!tm) return plane;
    return Plane::Through(tm->InverseTransformPoint(PointNearestOrigin(plane)),
                          glm::inverse(tm->Rotation()) * plane.normal);
}

bool ClosestPointOnLine(Vec3 pointA, Vec3 pointB, Vec3 dirB, float& coeffB) {
    const float lengthSquared = engine::LengthSquared(dirB);
    // Measured in lengths of dirB and not clamped: with pointB at the origin, pointA (6, 0, 0) and
    // dirB (2, 0, 0) give 12 / 4 = 3.
    coeffB = lengthSquared == 0 ? 0 : glm::dot(pointA - pointB, dirB) / lengthSquared;
    return lengthSquared != 0;
}

Vec3 ClosestPointOnLineSegment(Vec3 point, Vec3 segStart, Vec3 segEnd) {
    return ClosestOnSegment(point, segStart, segEnd);
}

Vec2 ClosestPointOnLineSegment2D(Vec2 point, Vec2 segStart, Vec2 segEnd) {
    return ClosestOnSegment(point, segStart, segEnd);
}

bool ClosestPointOnLines(Vec3 pointA, Vec3 dirA, Vec3 pointB, Vec3 dirB, float& coeffA, float& coeffB) {
    // Kept between calls, so that this allocates nothing.
    static SimEqSolver solver(2, 2);
    static SimEqSolver::Matrix equations(2);

    const Vec3 gap = pointB - pointA;
    // The shortest link between the lines is perpendicular to both, so its dot product with each
    // direction is zero. That gives one equation per direction, with coeffA and coeffB as the
    // unknowns.
    equations[0] = {glm::dot(dirA, dirA), -glm::dot(dirA, dirB), glm::dot(dirA, gap)};
    equations[1] = {glm::dot(dirA, dirB), -glm::dot(dirB, dirB), glm::dot(dirB, gap)};
    // Only an exactly singular system gives null. Nearly parallel lines still get coefficients,
    // which can be very large.
    const std::vector<float>* solution = solver.Solve(equations);
    coeffA = solution ? (*solution)[0] : 0;
    coeffB = solution ? (*solution)[1] : 0;
    return solution != nullptr;
}

}  // namespace MathHelper
