/*
 * Handles the edge cases of float arithmetic, such as NaN, rounding at the ends of a range and
 * steps past a target.
 */
#include "engine/math/scalar.h"

#include <limits>

namespace engine {

int ToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // NaN would slip through Clamp, since both comparisons are false, and converting it to int is
    // undefined.
    if (std::isnan(value)) return 0;
    return static_cast<int>(Clamp<double>(value, Limits::min(), Limits::max()));
}

bool Approximately(float a, float b) {
    constexpr float RELATIVE_TOLERANCE = 1e-6f;
    const float tolerance = RELATIVE_TOLERANCE * std::max(std::abs(a), std::abs(b));
    // Near zero the relative tolerance shrinks to nothing, so the smallest normal float is the
    // floor.
    return std::abs(a - b) <= std::max(tolerance, std::numeric_limits<float>::min());
}

float Repeat(float value, float length) {
    // Rounding down wraps negative values too: Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // catches rounding at the ends.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0.0f, length) : 0;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340, which becomes
    // -20.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float SmoothDamp(float from, float to, float& velocity, float smoothSeconds, float deltaSeconds) {
    constexpr float MIN_SMOOTH_SECONDS = 1e-4f;
    const float stiffness = 2 / std::max(smoothSeconds, MIN_SMOOTH_SECONDS);
    const float decay = std::exp(-stiffness * deltaSeconds);
    const float offset = from - to;
    // This is the exact solution of the spring's motion rather than a numerical step, so a long
    // frame doesn't make it unstable.
    const float drift = (velocity + stiffness * offset) * deltaSeconds;
    const float newOffset = (offset + drift) * decay;
    // A change of sign means the target was passed within this step, so the motion ends there.
    if (offset * newOffset < 0) {
        velocity = 0;
        return to;
    }
    velocity = (velocity - stiffness * drift) * decay;
    return to + newOffset;
}

}  // namespace engine
