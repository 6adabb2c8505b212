/*
 * Small numeric helpers for games: rounding, comparing, vectors and rotations, smoothing over
 * time, springs, wrapping, and speeds in curves. Nearly all are pure functions of their arguments;
 * the smoothing overloads without dt read the frame time, and RandomOnUnitCircle draws from the
 * engine's random source. Overloads for several types share the templates LineThrough, Approach
 * and CheckComponents. The smoothing functions rest on LambdaDecay, where lambda is a half-life,
 * and the driving functions build on one another, from radius to arc to speed.
 */
#include "utilities/math_helper.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"

namespace MathHelper {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

/// A power of ten and its reciprocal.
struct ExponentInfo {
    float _exp;
    float _rec;
};

// Indexed by the number of decimal places. It ends at 1e9, the largest power of ten that fits a
// 32-bit int.
constexpr std::array<ExponentInfo, 10> _exponents = {{
    {1e0f, 1e-0f},
    {1e1f, 1e-1f},
    {1e2f, 1e-2f},
    {1e3f, 1e-3f},
    {1e4f, 1e-4f},
    {1e5f, 1e-5f},
    {1e6f, 1e-6f},
    {1e7f, 1e-7f},
    {1e8f, 1e-8f},
    {1e9f, 1e-9f},
}};

// Slope of the line that stands in for 0.5 to the power p near p = 0, where the curve's own slope
// is about -0.693.
constexpr float _halfToPowerGradient = -0.6852006f;
constexpr int MAX_DOUBLE_DECIMALS = 15;
/// From here on a double has no fraction to round.
constexpr double SMALLEST_WHOLE_DOUBLE = 1e16;
/// Below this sine of the half angle, a rotation's axis is only noise.
constexpr float MIN_AXIS_SINE = 0.0001f;
/// The turning radius that stands for a straight line.
constexpr float STRAIGHT_RADIUS = 10000;
constexpr float MIN_DRIVING_SPEED = 1;

// Not clamped, so an x outside x1 to x2 extrapolates: through (0, 10) and (10, 20), x = 5 gives 15
// and x = 20 gives 30. x1 and x2 must differ, since their difference is the divisor.
template <class X, class Y>
Y LineThrough(X x1, Y y1, X x2, Y y2, X x) {
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

// With no half-life the target itself is returned, free of interpolation rounding.
template <class T>
T Approach(T value, T target, float lambda, float dt) {
    return lambda <= 0 ? target : engine::Lerp(value, target, LambdaDecay(lambda, dt));
}

template <class Vector>
void CheckComponents(Vector vec, std::string_view message) {
    for (int i = 0; i < Vector::length(); ++i) CheckNan(vec[i], fmt::format("vec.{}: {}", "xyz"[i], message));
}

}  // namespace

float RoundToPrecision(float n, int decimalPlaces) {
    // at() throws std::out_of_range for places outside 0 to 9, negative ones included.
    const ExponentInfo& exponent = _exponents.at(decimalPlaces);
    // The scaled number passes through an int, so n times the power of ten must fit one: with 9
    // places, n has to stay within about 2.1.
    return exponent._rec * static_cast<float>(engine::ToInt(exponent._exp * n + engine::Sign(n) * 0.5f));
}

double RoundToPrecision(double n, int decimalPlaces) {
    if (decimalPlaces < 0 || decimalPlaces > MAX_DOUBLE_DECIMALS) {
        throw std::invalid_argument("decimalPlaces must be from 0 to 15");
    }
    const double scale = std::pow(10.0, decimalPlaces);
    // nearbyint follows the current rounding mode, by default ties to even, so 2.5 at 0 places
    // gives 2. NaN fails the comparison and, like the infinities and very large numbers, comes
    // back unchanged.
    return std::abs(n) < SMALLEST_WHOLE_DOUBLE ? std::nearbyint(n * scale) / scale : n;
}

Vec3 RoundVector3ToPrecision(Vec3 v, int decimalPlaces) {
    return {RoundToPrecision(v.x, decimalPlaces), RoundToPrecision(v.y, decimalPlaces),
            RoundToPrecision(v.z, decimalPlaces)};
}

bool ApproxEquals(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance;
}

bool ApproxEquals(Vec2 a, Vec2 b, float tolerance) {
    return glm::distance(a, b) <= tolerance;
}

bool ApproxEquals(Vec3 a, Vec3 b, float tolerance) {
    return glm::distance(a, b) <= tolerance;
}

// Zero lies on neither side, so this and OppositeSidesOfZero are both false when either number is
// 0.
bool SameSideOfZero(float a, float b) {
    return (a < 0 && b < 0) || (a > 0 && b > 0);
}

bool OppositeSidesOfZero(float a, float b) {
    return SameSideOfZero(a, -b);
}

bool IsInOpenRange(float val, float min, float max) {
    return min < val && val < max;
}

bool IsInClosedRange(float val, float min, float max) {
    return min <= val && val <= max;
}

bool IsBetween01(float val) {
    return IsInOpenRange(val, 0, 1);
}

float Square(float n) {
    return n * n;
}

// Signed degrees from v1 to v2 about the normal: from (1, 0, 0) to (0, 1, 0) about (0, 0, 1) is
// atan2(1, 0), or 90, and swapping the vectors gives -90. The lengths of v1 and v2 cancel out, but
// the normal should be a unit vector at right angles to both.
float GetAngle(Vec3 v1, Vec3 v2, Vec3 normal) {
    return std::atan2(glm::dot(glm::cross(v1, v2), normal), glm::dot(v1, v2)) * engine::RADIANS_TO_DEGREES;
}

// The angle is in radians, from 0 to pi, and the axis has unit length. Neither vector may be zero,
// since the product of their lengths is a divisor.
float GetAxisAndAngle(Vec3 fromVecA, Vec3 toVecB, Vec3& axis) {
    const float scale = std::sqrt(engine::LengthSquared(fromVecA) * engine::LengthSquared(toVecB));
    const Vec3 cross = glm::cross(fromVecA, toVecB) / scale;
    const float sine = glm::length(cross);
    const float cosine = glm::dot(fromVecA, toVecB) / scale;
    if (sine != 0) {
        axis = cross / sine;
        return std::atan2(sine, cosine);
    }
    // Parallel vectors have no cross product to take an axis from. For the same direction any axis
    // serves, as the angle is 0; for opposite ones it must be perpendicular to them for a half
    // turn to map one onto the other.
    const bool isOpposite = cosine < 0;
    axis = isOpposite ? GeneratePerpVector3(fromVecA) : engine::RIGHT;
    return isOpposite ? engine::PI : 0;
}

// Rodrigues' formula, with the angle in radians. The axis must be a unit vector, as in the
// projections and clips below, which do not divide by its length.
Vec3 RotateVector3(Vec3 v, Vec3 axis, float angle) {
    const float cosine = std::cos(angle);
    return v * cosine + glm::cross(axis, v) * std::sin(angle) + ProjectVector3(v, axis) * (1 - cosine);
}

// Radians, from x towards y: (1, 0) turned by pi / 2 becomes (0, 1).
Vec2 RotateVector2(Vec2 v, float angle) {
    return v * std::cos(angle) + Vector2Perp(v) * std::sin(angle);
}

Vec3 ProjectVector3(Vec3 v, Vec3 axis) {
    return axis * glm::dot(v, axis);
}

Vec2 ProjectVector2(Vec2 v, Vec2 axis) {
    return axis * glm::dot(v, axis);
}

Vec3 ClipVector3(Vec3 v, Vec3 axis) {
    return v - ProjectVector3(v, axis);
}

Vec2 ClipVector2(Vec2 v, Vec2 axis) {
    return v - ProjectVector2(v, axis);
}

float Vector2Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Vec2 Vector2Perp(Vec2 a) {
    return {-a.y, a.x};
}

// The reference is an axis along which the vector is not longest, so the two are not parallel and
// their cross product does not vanish. A zero vector has no perpendicular to find.
Vec3 GeneratePerpVector3(Vec3 a) {
    const Vec3 size = glm::abs(a);
    Vec3 reference = engine::UP;
    if (size.x > size.y && size.x > size.z) reference = engine::FORWARD;
    if (size.x <= size.y && size.y > size.z) reference = engine::RIGHT;
    return engine::Normalized(glm::cross(reference, a));
}

// Equals a x (b x c), worked out with two dot products instead of two cross products.
Vec3 TripleProduct(Vec3 a, Vec3 b, Vec3 c) {
    return b * glm::dot(a, c) - c * glm::dot(a, b);
}

// What is left of up after removing its part along the unit normal. On level ground that is zero,
// so there is no uphill direction to normalise.
Vec3 GetUphillVector(Vec3 groundNormal) {
    return engine::Normalized(ClipVector3(engine::UP, groundNormal));
}

Vec3 RandomOnUnitCircle() {
    const float angle = engine::random::Value() * TAU;
    return {std::sin(angle), std::cos(angle), 0};
}

// The rotation that, applied on the right of `from`, gives `to`: from * result == to.
Quat GetRelativeQuaternion(Quat from, Quat to) {
    return glm::inverse(from) * to;
}

void QuaternionToAxisAngleRad(Quat q, Vec3& axis, float& angle) {
    if (std::abs(q.w) > 1) q = glm::normalize(q);
    const float cosine = engine::Clamp(q.w, -1.0f, 1.0f);  // Normalising can leave it a hair outside.
    const float sine = std::sqrt(1 - cosine * cosine);
    // w is the cosine of half the angle, so the result runs from 0 to 2 pi: w = 0.7071 gives 2 *
    // 0.7854, a quarter turn.
    angle = 2 * std::acos(cosine);
    axis = sine > MIN_AXIS_SINE ? Vec3(q.x, q.y, q.z) / sine : engine::RIGHT;
}

float Lerp(float x1, float y1, float x2, float y2, float x) {
    return LineThrough(x1, y1, x2, y2, x);
}

double Lerp(double x1, double y1, double x2, double y2, double x) {
    return LineThrough(x1, y1, x2, y2, x);
}

Vec2 LerpVector2(float x1, Vec2 y1, float x2, Vec2 y2, float x) {
    return LineThrough(x1, y1, x2, y2, x);
}

Vec3 LerpVector3(float x1, Vec3 y1, float x2, Vec3 y2, float x) {
    return LineThrough(x1, y1, x2, y2, x);
}

// The share of the way to cover in dt: half after one lambda, three quarters after two. Because
// the rest shrinks by powers, two steps of dt / 2 cover as much as one of dt, whatever the frame
// rate.
float LambdaDecay(float lambda, float dt) {
    return lambda <= 0 ? 1 : 1 - std::exp2(-dt / lambda);
}

// Gives the part of the value that goes in dt, not the part that stays: 8 with lambda 1 and dt 2
// gives 6.
float LambdaDecay(float value, float lambda, float dt) {
    return value * LambdaDecay(lambda, dt);
}

float LambdaApproach(float value, float target, float lambda, float dt) {
    return Approach(value, target, lambda, dt);
}

Vec2 LambdaApproach(Vec2 value, Vec2 target, float lambda, float dt) {
    return Approach(value, target, lambda, dt);
}

Vec3 LambdaApproach(Vec3 value, Vec3 target, float lambda, float dt) {
    return Approach(value, target, lambda, dt);
}

Quat LambdaApproach(Quat value, Quat target, float lambda, float dt) {
    // No separate branch for a lambda of 0 or less: LambdaDecay then returns 1, the full way.
    return engine::Lerp(value, target, LambdaDecay(lambda, dt));
}

float LambdaApproach(float value, float target, float lambda) {
    return LambdaApproach(value, target, lambda, engine::time::Delta());
}

Vec2 LambdaApproach(Vec2 value, Vec2 target, float lambda) {
    return LambdaApproach(value, target, lambda, engine::time::Delta());
}

Vec3 LambdaApproach(Vec3 value, Vec3 target, float lambda) {
    return LambdaApproach(value, target, lambda, engine::time::Delta());
}

Quat LambdaApproach(Quat value, Quat target, float lambda) {
    return LambdaApproach(value, target, lambda, engine::time::Delta());
}

// Close only for small p: 0.1 gives 0.9315 against a true 0.9330.
float HalfToPowerApprox(float p) {
    return 1 + _halfToPowerGradient * p;
}

float EaseTowards(float value, float to, float lambda, float dt) {
    return engine::LerpUnclamped(value, to, 1 - HalfToPowerApprox(dt / lambda));
}

float EaseTowards(float value, float to, float lambda) {
    return EaseTowards(value, to, lambda, engine::time::Delta());
}

void EaseTowards(float* value, float to, float lambda, float dt) {
    *value = EaseTowards(*value, to, lambda, dt);
}

void EaseTowards(float* value, float to, float lambda) {
    *value = EaseTowards(*value, to, lambda);
}

// Advances pos and vel by one step and returns the change in kinetic plus spring energy. mass must
// not be 0.
float StepSpring(float& pos, float& vel, float spring, float damping, float extForce, float mass, float dt) {
    const auto energy = [&] { return 0.5f * (mass * Square(vel) + spring * Square(pos)); };
    const float energyBefore = energy();
    const float acceleration = (extForce - pos * spring - vel * damping) / mass;
    // Uses the velocity from before the step, so it has to come before vel is updated. From pos 1
    // at rest, with spring and mass 1, no damping or outside force and dt 0.1, pos becomes 0.995
    // and vel -0.1.
    pos += vel * dt + 0.5f * acceleration * Square(dt);
    vel += acceleration * dt;
    return energy() - energyBefore;
}

bool SolveQuadratic(float a, float b, float c, float& r1, float& r2) {
    const float discriminant = b * b - 4 * a * c;
    // An a of 0 counts as having no roots, even where the linear equation has one. Both results
    // are then set to 0, so only the return value tells failure from a root at 0.
    const bool hasRoots = a != 0 && discriminant >= 0;
    // r1 is the smaller root when a is positive and the larger when it is negative: 1, -3, 2 gives
    // 1 and 2.
    r1 = hasRoots ? (-b - std::sqrt(discriminant)) / (2 * a) : 0;
    r2 = hasRoots ? (-b + std::sqrt(discriminant)) / (2 * a) : 0;
    return hasRoots;
}

float Wrap(float val, float closedMin, float openMax) {
    const float range = openMax - closedMin;
    const float wrapped = std::fmod(val - closedMin, range) + closedMin;
    // fmod keeps the sign of its first argument, so values below closedMin need one more range.
    // For -180 to 180, 190 gives 10 - 180 = -170, while -190 gives -190 and then 170.
    return wrapped < closedMin ? wrapped + range : wrapped;
}

int Wrap(int val, int closedMin, int openMax) {
    if (closedMin == openMax) throw std::invalid_argument("Cannot wrap into an empty range");
    // Worked out in 64 bits, as either difference can overflow an int. In 0 to 5, -1 leaves the
    // remainder -1, which counts back from openMax to 4.
    const int64_t remainder = (int64_t{val} - closedMin) % (int64_t{openMax} - closedMin);
    return static_cast<int>(remainder + (remainder < 0 ? openMax : closedMin));
}

float Wrap01(float val) {
    return Wrap(val, 0.0f, 1.0f);
}

Vec3 WrapAngles(Vec3 angles) {
    return {Wrap(angles.x, -180.0f, 180.0f), Wrap(angles.y, -180.0f, 180.0f), Wrap(angles.z, -180.0f, 180.0f)};
}

// Infinities are reported as well, under the same text. It only logs, and the caller carries on
// with the number.
void CheckNan(float num, std::string_view message) {
    if (!std::isfinite(num)) engine::LogError("NaN: {}", message);
}

void CheckNan(Vec2 vec, std::string_view message) {
    CheckComponents(vec, message);
}

void CheckNan(Vec3 vec, std::string_view message) {
    CheckComponents(vec, message);
}

float GetCircleRadius(Vec3 originPosition, Quat originRotation, Vec3 destinationPosition) {
    const Vec3 way = destinationPosition - originPosition;
    const float angle = engine::Angle(originRotation * engine::FORWARD, way) * engine::DEGREES_TO_RADIANS;
    return std::abs(glm::length(way) * std::cos(angle) / std::sin(angle));
}

Vec3 GetCircleCenter(Vec3 originPosition, Quat originRotation, Vec3 destinationPosition) {
    const float radius = GetCircleRadius(originPosition, originRotation, destinationPosition);
    const float turn =
        GetAngle(originRotation * engine::FORWARD, destinationPosition - originPosition, originRotation * engine::UP);
    return originPosition + radius * engine::Sign(turn) * (originRotation * -engine::RIGHT);
}

float GetArcDistance(Vec3 originPosition, Quat originRotation, Vec3 destinationPosition) {
    const float radius = GetCircleRadius(originPosition, originRotation, destinationPosition);
    // An infinite radius would put infinities into the centre and NaN into the angle, so the
    // distance is settled first.
    if (!std::isfinite(radius)) return std::numeric_limits<float>::infinity();
    const Vec3 center = GetCircleCenter(originPosition, originRotation, destinationPosition);
    return radius * TAU * engine::Angle(originPosition - center, destinationPosition - center) / 360;
}

// The inverse of GetMaxSpeed below: speed 20 with grip 1 and gravity 10 gives radius 40, and
// radius 40 gives 20 again. Taking the absolute value lets gravity be negative.
float GetCircleRadius(float maxSpeed, float grip, float gravity) {
    return std::abs(Square(maxSpeed) / (grip * gravity));
}

float GetMaxSpeed(float radius, float grip, float gravity) {
    // A radius that is not finite is replaced, which keeps the speed finite on a straight: with
    // grip 1 and gravity 10 it is about 316.
    return std::sqrt(std::abs((std::isfinite(radius) ? radius : STRAIGHT_RADIUS) * grip * gravity));
}

float GetMaxSpeed(Vec3 originPosition, Quat originRotation, Vec3 destinationPosition, float destinationSpeed,
                  float grip, float deceleration, float gravity) {
    const float radius = GetCircleRadius(originPosition, originRotation, destinationPosition);
    const float arc = GetArcDistance(originPosition, originRotation, destinationPosition);
    // The floor is applied last, so it wins over both limits, and a destinationSpeed of 0 still
    // gives at least 1.
    return std::max(MIN_DRIVING_SPEED,
                    std::min(GetMaxSpeed(radius, grip, gravity), destinationSpeed + arc * deceleration));
}

}  // namespace MathHelper
