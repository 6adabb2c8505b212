#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float DEGREES_TO_RADIANS = PI / 180;
inline constexpr float RADIANS_TO_DEGREES = 180 / PI;

/// Unlike std::clamp this is defined for `min > max`: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, T min, T max) {
    if (value < min) return min;
    return value > max ? max : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two ends, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// 1 for zero and above, else -1.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

/// Rounds half to even.
inline float Round(float value) {
    return std::nearbyint(value);
}

/// Truncates toward zero. NaN gives 0, and a value out of range the nearest limit.
int ToInt(double value);

inline int RoundToInt(float value) {
    return ToInt(Round(value));
}

inline int FloorToInt(float value) {
    return ToInt(std::floor(value));
}

inline int CeilToInt(float value) {
    return ToInt(std::ceil(value));
}

/// Equal but for rounding error.
bool Approximately(float a, float b);
/// Wraps `value` into [0, length].
float Repeat(float value, float length);
/// The shortest turn from one angle to another, in degrees.
float DeltaAngle(float from, float to);
float MoveTowards(float from, float to, float maxStep);
/// A critically damped spring that never overshoots. The caller keeps `velocity` between calls.
float SmoothDamp(float from, float to, float& velocity, float smoothSeconds, float deltaSeconds);

}  // namespace engine
