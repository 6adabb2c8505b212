#pragma once

#include <boost/describe.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/scalar.h"

// Space is left-handed: x right, y up, z forward. Angles are in degrees.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
/// Starts as the identity. glm's constructor takes w first; content and text put it last.
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline const Vec3 RIGHT{1, 0, 0};
inline const Vec3 UP{0, 1, 0};
inline const Vec3 FORWARD{0, 0, 1};

/// Zero for a vector too short to have a direction. Use this, never glm::normalize.
Vec3 Normalized(Vec3 vector);
Vec2 Normalized(Vec2 vector);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothSeconds, float deltaSeconds);
/// From 0 to 180; 0 when either vector is zero.
float Angle(Vec3 a, Vec3 b);

inline float LengthSquared(Vec3 vector) {
    return glm::dot(vector, vector);
}

inline Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * Clamp01(t);
}

inline Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * Clamp01(t);
}

/// Turns about z, then x, then y.
Quat Euler(Vec3 degrees);
/// The inverse of Euler, each angle in [0, 360).
Vec3 EulerAngles(Quat rotation);
/// The identity for a zero axis.
Quat AngleAxis(float degrees, Vec3 axis);
/// Takes +z to `forward`; the identity for a zero direction.
Quat LookRotation(Vec3 forward, Vec3 up = UP);
Quat FromToRotation(Vec3 from, Vec3 to);
/// Both take the short arc and clamp `t`.
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Angle(Quat a, Quat b);

/// Scales, then rotates, then translates.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
    return matrix * Vec4(point, 1);
}

inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) {
    return matrix * Vec4(vector, 0);
}

}  // namespace engine

namespace glm {
BOOST_DESCRIBE_STRUCT(vec2, (), (x, y))
BOOST_DESCRIBE_STRUCT(vec3, (), (x, y, z))
BOOST_DESCRIBE_STRUCT(vec4, (), (x, y, z, w))
BOOST_DESCRIBE_STRUCT(quat, (), (x, y, z, w))
}  // namespace glm
