#pragma once

#include "engine/math/shapes.h"
#include "utilities/geometry/rotation_3d.h"

// Boxes, planes, lines and segments.
namespace MathHelper {

// A box moved to another space is the axis-aligned box around it there.

engine::Vec3 TransformExtents(const engine::Transform& tm, engine::Vec3 extents);
engine::Vec3 TransformExtents(const engine::Mat4& m, engine::Vec3 extents);
engine::Vec3 TransformExtents(const SimpleTransform& tm, engine::Vec3 extents);
engine::Bounds TransformBounds(const engine::Transform& tm, const engine::Bounds& bounds);
engine::Bounds TransformBounds(const engine::Mat4& m, const engine::Bounds& bounds);
engine::Bounds TransformBounds(const SimpleTransform& tm, const engine::Bounds& bounds);
engine::Vec3 InverseTransformExtents(const engine::Transform& tm, engine::Vec3 extents);
engine::Vec3 InverseTransformExtents(const SimpleTransform& tm, engine::Vec3 extents);
engine::Bounds InverseTransformBounds(const engine::Transform& tm, const engine::Bounds& bounds);
engine::Bounds InverseTransformBounds(const SimpleTransform& tm, const engine::Bounds& bounds);
/// The angle is in radians.
engine::Vec2 RotateExtents2(engine::Vec2 e, float angle);

/// A box's half-length along a unit direction.
float ExtentInDirection(engine::Vec2 extents, engine::Vec2 direction);
float ExtentInDirection(engine::Vec3 extents, engine::Vec3 direction);
/// The corner furthest along `direction`, as a sign on each of the box's own axes.
engine::Vec3 GetBoxMaxCorner(engine::Quat boxRot, engine::Vec3 direction);

/// No transform leaves the plane as it is. The normal is only turned, so an uneven scale does not tilt it.
engine::Plane TransformPlane(engine::Ref<engine::Transform> tm, const engine::Plane& plane);
engine::Plane InverseTransformPlane(engine::Ref<engine::Transform> tm, const engine::Plane& plane);

/// pointB + coeffB * dirB is nearest to pointA. False, with 0, for a zero direction.
bool ClosestPointOnLine(engine::Vec3 pointA, engine::Vec3 pointB, engine::Vec3 dirB, float& coeffB);
engine::Vec3 ClosestPointOnLineSegment(engine::Vec3 point, engine::Vec3 segStart, engine::Vec3 segEnd);
engine::Vec2 ClosestPointOnLineSegment2D(engine::Vec2 point, engine::Vec2 segStart, engine::Vec2 segEnd);
/// Where two lines come nearest to each other. False, with both 0, for parallel lines or a zero direction.
bool ClosestPointOnLines(engine::Vec3 pointA, engine::Vec3 dirA, engine::Vec3 pointB, engine::Vec3 dirB, float& coeffA,
                         float& coeffB);

}  // namespace MathHelper
