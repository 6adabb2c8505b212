/*
 * Builds rotations and vector steps on top of glm, with a defined answer where the maths has none.
 * Normalized returns zero for a vector without a direction, and the rotation builders test for
 * that zero to choose a fallback. LookRotation falls back on FromToRotation, which in turn picks a
 * perpendicular axis when its two directions give none.
 */
#include "engine/math/vector.h"

namespace engine {
namespace {

constexpr float MIN_LENGTH = 1e-5f;

Vec3 AnyPerpendicular(Vec3 direction) {
    // The cross product vanishes for parallel vectors, so UP takes over when the direction lies
    // close to RIGHT.
    return Normalized(glm::cross(std::abs(direction.x) < 0.9f ? RIGHT : UP, direction));
}

}  // namespace

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > MIN_LENGTH ? vector / length : Vec3(0);
}

Vec2 Normalized(Vec2 vector) {
    return Normalized(Vec3(vector, 0));
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    // The test for zero matters when `maxStep` is negative, as the first test then fails and the
    // division would be by zero.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
}

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothSeconds, float deltaSeconds) {
    Vec3 result;
    for (int axis = 0; axis < 3; ++axis) {
        // Each axis is a spring of its own and stops at its own target, even while the others
        // still move.
        result[axis] = SmoothDamp(from[axis], to[axis], velocity[axis], smoothSeconds, deltaSeconds);
    }
    return result;
}

float Angle(Vec3 a, Vec3 b) {
    if (a == Vec3(0) || b == Vec3(0)) return 0;
    // atan2 needs no unit vectors and stays accurate near 0 and 180 degrees, where an arc cosine
    // loses precision.
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * RADIANS_TO_DEGREES;
}

Quat Euler(Vec3 degrees) {
    const Vec3 radians = degrees * DEGREES_TO_RADIANS;
    // The rightmost factor acts first.
    return glm::angleAxis(radians.y, UP) * glm::angleAxis(radians.x, RIGHT) * glm::angleAxis(radians.z, FORWARD);
}

Vec3 EulerAngles(Quat rotation) {
    constexpr float GIMBAL_LOCK = 1e-4f;
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3& forward = axes[2];
    // The length of the forward axis on the ground plane, which falls to zero when looking
    // straight up or down.
    const float level = std::hypot(forward.x, forward.z);

    // In that case y and z turn about the same line and can't be told apart, so the whole turn is
    // given to y and z stays 0.
    Vec3 radians{std::atan2(-forward.y, level), std::atan2(-axes[0].z, axes[0].x), 0};
    if (level > GIMBAL_LOCK) {
        radians.y = std::atan2(forward.x, forward.z);
        radians.z = std::atan2(axes[0].y, axes[1].y);
    }

    // A hair below zero is rounding error, and must not read as a full turn.
    const auto wrap = [](float degrees) { return degrees < -1e-3f ? degrees + 360 : std::max(0.0f, degrees); };
    const Vec3 degrees = radians * RADIANS_TO_DEGREES;
    return {wrap(degrees.x), wrap(degrees.y), wrap(degrees.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0) ? Quat() : glm::angleAxis(degrees * DEGREES_TO_RADIANS, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    const Vec3 x = Normalized(glm::cross(up, z));
    // A zero x means that `forward` is zero or parallel to `up`; FromToRotation copes with both.
    if (x == Vec3(0)) return FromToRotation(FORWARD, z);
    // `up` is only a hint, so the true up axis is worked out from the other two.
    return glm::normalize(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const Vec3 axis = Normalized(glm::cross(from, to));
    // Opposite directions have no cross product, but a half turn about any perpendicular joins
    // them.
    return AngleAxis(Angle(from, to), axis == Vec3(0) ? AnyPerpendicular(from) : axis);
}

Quat Lerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative takes the short way round.
    return glm::normalize(from * (1 - t) + (glm::dot(from, to) < 0 ? -to : to) * t);
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float degrees = Angle(from, to);
    // With 90 degrees to go and 30 allowed, this is a Slerp by a third.
    return degrees <= maxDegrees || degrees == 0 ? to : Slerp(from, to, maxDegrees / degrees);
}

float Angle(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // Ignoring the sign of w treats both forms of a rotation alike and keeps the angle within 180
    // degrees.
    return 2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * RADIANS_TO_DEGREES;
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Scaling the columns applies the scale along the object's own axes, before the rotation.
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace engine
