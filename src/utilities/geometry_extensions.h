#pragma once

#include <functional>
#include <span>

#include "engine/math/shapes.h"
#include "engine/scene/transform.h"

// Helpers on transforms, vectors, rectangles, boxes and triangle lists.
namespace Extensions {

// From the space of `t` to that of its parent. A vector is not moved, and a direction is not scaled either.
engine::Vec3 LocalTransformPoint(const engine::Transform& t, engine::Vec3 p);
engine::Vec3 LocalTransformVector(const engine::Transform& t, engine::Vec3 v);
engine::Vec3 LocalTransformDirection(const engine::Transform& t, engine::Vec3 d);

/// Whether `targ` is more than `distanceOffset` ahead of `other`, along the way that `other` faces.
bool IsInfrontOf(const engine::SceneMember& targ, const engine::SceneMember& other, float distanceOffset = 0);

/// Component by component.
engine::Vec2 Divide(engine::Vec2 targ, engine::Vec2 other);
engine::Vec2 Multiply(engine::Vec2 targ, engine::Vec2 other);
/// In the horizontal plane.
float SqrMagnitudeXZ(engine::Vec3 targ);
float MagnitudeXZ(engine::Vec3 targ);
/// Each angle, in degrees, into [-180, 180).
engine::Vec3 WrapAngles(engine::Vec3 v);

engine::Rect Translate(engine::Rect target, float x, float y);
engine::Rect Translate(engine::Rect target, engine::Vec2 offset);
/// The smallest rectangle that holds both.
engine::Rect Combine(engine::Rect thisRect, engine::Rect otherRect);

void ForEachCorner(const engine::Bounds& bounds, const std::function<void(engine::Vec3)>& action);

/// `triangles` is read in threes; what is left over is ignored.
void ForEachTriangle(std::span<const int> triangles,
                     const std::function<void(int triangle, int first, int second, int third)>& action);
/// The number of the first triangle that matches, or -1.
int FindTriangle(std::span<const int> triangles,
                 const std::function<bool(int triangle, int first, int second, int third)>& match);

}  // namespace Extensions
