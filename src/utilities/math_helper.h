#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/math/vector.h"

/// Maths beyond the engine's own. Angles are in radians unless a comment says degrees.
namespace MathHelper {

inline constexpr float TAU = 6.2831855f;

// Rounding and comparison.

/// Ties round away from zero. Throws unless `decimalPlaces` is from 0 to 9.
float RoundToPrecision(float n, int decimalPlaces);
/// Ties round to even. Throws unless `decimalPlaces` is from 0 to 15.
double RoundToPrecision(double n, int decimalPlaces);
engine::Vec3 RoundVector3ToPrecision(engine::Vec3 v, int decimalPlaces);

/// The tolerance is inclusive.
bool ApproxEquals(float a, float b, float tolerance);
bool ApproxEquals(engine::Vec2 a, engine::Vec2 b, float tolerance);
bool ApproxEquals(engine::Vec3 a, engine::Vec3 b, float tolerance);
/// Zero is on neither side.
bool SameSideOfZero(float a, float b);
bool OppositeSidesOfZero(float a, float b);
bool IsInOpenRange(float val, float min, float max);
bool IsInClosedRange(float val, float min, float max);
/// Both ends are excluded.
bool IsBetween01(float val);
float Square(float n);

// Angles and vectors. An `axis` is of unit length.

/// The signed angle from v1 to v2 about `normal`, in degrees.
float GetAngle(engine::Vec3 v1, engine::Vec3 v2, engine::Vec3 normal);
/// The turn that takes one direction to the other; returns its angle.
float GetAxisAndAngle(engine::Vec3 fromVecA, engine::Vec3 toVecB, engine::Vec3& axis);
engine::Vec3 RotateVector3(engine::Vec3 v, engine::Vec3 axis, float angle);
engine::Vec2 RotateVector2(engine::Vec2 v, float angle);
/// The part of `v` along the axis.
engine::Vec3 ProjectVector3(engine::Vec3 v, engine::Vec3 axis);
engine::Vec2 ProjectVector2(engine::Vec2 v, engine::Vec2 axis);
/// `v` without its part along the axis.
engine::Vec3 ClipVector3(engine::Vec3 v, engine::Vec3 axis);
engine::Vec2 ClipVector2(engine::Vec2 v, engine::Vec2 axis);
float Vector2Cross(engine::Vec2 a, engine::Vec2 b);
engine::Vec2 Vector2Perp(engine::Vec2 a);
/// Some unit vector at a right angle to `a`.
engine::Vec3 GeneratePerpVector3(engine::Vec3 a);
/// a x (b x c).
engine::Vec3 TripleProduct(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c);
/// The steepest way up along the ground; zero on the flat.
engine::Vec3 GetUphillVector(engine::Vec3 groundNormal);
/// In the xy plane.
engine::Vec3 RandomOnUnitCircle();
/// The rotation r with from * r = to.
engine::Quat GetRelativeQuaternion(engine::Quat from, engine::Quat to);
void QuaternionToAxisAngleRad(engine::Quat q, engine::Vec3& axis, float& angle);

// Interpolation and smoothing. `lambda` is a half-life; the forms without `dt` use the frame's game time.

/// The line through (x1, y1) and (x2, y2) at x, not clamped.
float Lerp(float x1, float y1, float x2, float y2, float x);
double Lerp(double x1, double y1, double x2, double y2, double x);
engine::Vec2 LerpVector2(float x1, engine::Vec2 y1, float x2, engine::Vec2 y2, float x);
engine::Vec3 LerpVector3(float x1, engine::Vec3 y1, float x2, engine::Vec3 y2, float x);

/// The fraction that decays in `dt`; 1 when `lambda` is 0 or less.
float LambdaDecay(float lambda, float dt);
float LambdaDecay(float value, float lambda, float dt);
/// Covers half the distance every `lambda` seconds, whatever the frame rate.
float LambdaApproach(float value, float target, float lambda, float dt);
engine::Vec2 LambdaApproach(engine::Vec2 value, engine::Vec2 target, float lambda, float dt);
engine::Vec3 LambdaApproach(engine::Vec3 value, engine::Vec3 target, float lambda, float dt);
engine::Quat LambdaApproach(engine::Quat value, engine::Quat target, float lambda, float dt);
float LambdaApproach(float value, float target, float lambda);
engine::Vec2 LambdaApproach(engine::Vec2 value, engine::Vec2 target, float lambda);
engine::Vec3 LambdaApproach(engine::Vec3 value, engine::Vec3 target, float lambda);
engine::Quat LambdaApproach(engine::Quat value, engine::Quat target, float lambda);

/// A straight-line approximation of 0.5 to the power p, good for small p.
float HalfToPowerApprox(float p);
/// A cheaper LambdaApproach that overshoots on a long step. The pointer forms write the result back.
float EaseTowards(float value, float to, float lambda, float dt);
float EaseTowards(float value, float to, float lambda);
void EaseTowards(float* value, float to, float lambda, float dt);
void EaseTowards(float* value, float to, float lambda);

/// One step of a damped spring. Returns the change in its energy.
float StepSpring(float& pos, float& vel, float spring, float damping, float extForce, float mass, float dt);

// Counts.

/// `count` changed by `change`, held from 0 to `max` where the sum would pass either: a count of things, such as coins
/// or survivors, that reaches its bound stays there and never wraps. Exact for any change, however large.
constexpr int AddToCount(int count, std::int64_t change, int max = std::numeric_limits<int>::max()) {
    const std::int64_t held = std::clamp<std::int64_t>(change, std::int64_t{0} - count, std::int64_t{max} - count);
    return static_cast<int>(count + held);
}

// Solving and wrapping.

/// False, with both roots 0, when `a` is 0 or the roots are not real.
bool SolveQuadratic(float a, float b, float c, float& r1, float& r2);
float Wrap(float val, float closedMin, float openMax);
/// Throws for an empty range.
int Wrap(int val, int closedMin, int openMax);
float Wrap01(float val);
/// Each angle, in degrees, into [-180, 180).
engine::Vec3 WrapAngles(engine::Vec3 angles);

/// Logs an error for each NaN or infinity.
void CheckNan(float num, std::string_view message);
void CheckNan(engine::Vec2 vec, std::string_view message);
void CheckNan(engine::Vec3 vec, std::string_view message);

// Turning circles of a vehicle that drives from a pose to a point. These are rules of thumb, not true geometry.

float GetCircleRadius(engine::Vec3 originPosition, engine::Quat originRotation, engine::Vec3 destinationPosition);
engine::Vec3 GetCircleCenter(engine::Vec3 originPosition, engine::Quat originRotation,
                             engine::Vec3 destinationPosition);
/// Infinite when the destination is straight ahead.
float GetArcDistance(engine::Vec3 originPosition, engine::Quat originRotation, engine::Vec3 destinationPosition);
/// The tightest circle that the grip holds at that speed.
float GetCircleRadius(float maxSpeed, float grip, float gravity);
float GetMaxSpeed(float radius, float grip, float gravity);
/// The speed that both holds the turn and can brake to `destinationSpeed`; at least 1.
float GetMaxSpeed(engine::Vec3 originPosition, engine::Quat originRotation, engine::Vec3 destinationPosition,
                  float destinationSpeed, float grip, float deceleration, float gravity);

}  // namespace MathHelper
