/*
 * Turns a time within a duration into an eased progress, and mixes values by it. The Ease
 * overloads go through CalculateTime, which divides time by duration and picks a curve; the in-out
 * curves join two half-size curves that meet at 0.5. WaveTransformTime works on the time instead,
 * folding it so that the same curves run forth and back.
 */
#include "utilities/easing.h"

#include <cmath>

namespace Easing {
namespace {

using engine::Approximately;
using engine::PI;

/// How many times the exponential curves double over their length.
constexpr float DOUBLINGS = 10;

// The period of an elastic curve's swing, as a part of its length.
constexpr float ELASTIC_PERIOD = 0.3f;
// Measured on a scale that runs from -1 to 1, so it spans 0.225 of the whole duration.
constexpr float ELASTIC_IN_OUT_PERIOD = 0.45f;

// Each gives an overshoot of a tenth.
constexpr float BACK_PULL = 1.70158f;
// BackInOut halves its curve, so this pull goes a fifth too far before the halving to leave a
// tenth.
constexpr float BACK_IN_OUT_PULL = 2.5949094f;

// In the curves below `u` is the part of the duration that has passed.

float QuadInOut(float u) {
    // At u = 0.25, v is 0.5 and the result 0.125; at u = 0.75, v is 1.5 and the result 0.875.
    const float v = 2 * u;
    return v < 1 ? 0.5f * v * v : -0.5f * ((v - 1) * (v - 3) - 1);
}

// Runs from 2^-10, about 0.001, at w = -1 up to exactly 1 at w = 0. That small rest is why the
// curves built on it need pinning at the far end.
float Growth(float w) {
    return std::exp2(DOUBLINGS * w);
}

float ExpoInOut(float u) {
    const float w = 2 * u - 1;
    return w < 0 ? 0.5f * Growth(w) : 0.5f * (2 - Growth(-w));
}

// The upper half of a unit circle: 1 at w = 0, and 0 at -1 and 1.
float Arc(float w) {
    return std::sqrt(1 - w * w);
}

float CircleInOut(float u) {
    const float v = 2 * u;
    return v < 1 ? -0.5f * (Arc(v) - 1) : 0.5f * (Arc(v - 2) + 1);
}

// The quarter-period shift makes the sine -1 at w = 0. There the growth is 1, so the elastic in
// curve ends on 1 and the out curve starts at 0.
float Swing(float w, float period) {
    return std::sin((w - period / 4) * 2 * PI / period);
}

float ElasticInOut(float u) {
    const float w = 2 * u - 1;
    const float swing = 0.5f * Swing(w, ELASTIC_IN_OUT_PERIOD);
    return w < 0 ? -Growth(w) * swing : Growth(-w) * swing + 1;
}

// Below zero until u passes pull / (pull + 1), about 0.63 for BACK_PULL, then climbs to 1 at u =
// 1.
float BackIn(float u, float pull) {
    return u * u * ((pull + 1) * u - pull);
}

float BackOut(float u, float pull) {
    return 1 - BackIn(1 - u, pull);
}

float BackInOut(float u) {
    const float v = 2 * u;
    // The + 1 belongs to the BackOut branch alone; it lifts the second half to run from 0.5 to 1.
    return 0.5f * (v < 1 ? BackIn(v, BACK_IN_OUT_PULL) : BackOut(v - 1, BACK_IN_OUT_PULL) + 1);
}

float BounceInOut(float time, float duration) {
    if (time < duration * 0.5f) return 0.5f * EaseInBounce(2 * time, duration);
    return 0.5f * EaseOutBounce(2 * time - duration, duration) + 0.5f;
}

/// The exponential and elastic formulas only come close to their ends, so those are pinned.
float Pinned(float time, float duration, float progress) {
    if (Approximately(time, 0)) return 0;
    return Approximately(time, duration) ? 1 : progress;
}

template <class Value>
Value EaseUnclamped(EaseType easing, float time, float duration, Value start, Value end) {
    // Progress is used as it comes: from 10 to 20, a progress of 1.1 gives 21.
    return start + (end - start) * CalculateTime(easing, time, duration);
}

}  // namespace

float CalculateTime(EaseType easing, float time, float duration) {
    // The duration must not be 0. CameraBlend::Update and Wave test for that before they ease.
    const float u = time / duration;
    switch (easing) {
        case EaseType::EaseIn: return u * u;
        case EaseType::EaseOut: return -u * (u - 2);
        case EaseType::EaseInOut: return QuadInOut(u);
        case EaseType::EaseInSine: return 1 - std::cos(u * PI / 2);
        case EaseType::EaseOutSine: return std::sin(u * PI / 2);
        case EaseType::EaseInOutSine: return -0.5f * (std::cos(u * PI) - 1);
        // Only the start is pinned, as Growth(0) is already exactly 1 at the end. EaseOutExpo is
        // the mirror case and pins only its end.
        case EaseType::EaseInExpo: return Approximately(time, 0) ? 0 : Growth(u - 1);
        case EaseType::EaseOutExpo: return Approximately(time, duration) ? 1 : 1 - Growth(-u);
        case EaseType::EaseInOutExpo: return Pinned(time, duration, ExpoInOut(u));
        case EaseType::EaseInCircle: return 1 - Arc(u);
        case EaseType::EaseOutCircle: return Arc(u - 1);
        case EaseType::EaseInOutCircle: return CircleInOut(u);
        case EaseType::EaseInElastic: return Pinned(time, duration, -Growth(u - 1) * Swing(u - 1, ELASTIC_PERIOD));
        case EaseType::EaseOutElastic: return Pinned(time, duration, Growth(-u) * Swing(u, ELASTIC_PERIOD) + 1);
        case EaseType::EaseInOutElastic: return Pinned(time, duration, ElasticInOut(u));
        case EaseType::EaseInBack: return BackIn(u, BACK_PULL);
        case EaseType::EaseOutBack: return BackOut(u, BACK_PULL);
        case EaseType::EaseInOutBack: return BackInOut(u);
        case EaseType::EaseInBounce: return EaseInBounce(time, duration);
        case EaseType::EaseOutBounce: return EaseOutBounce(time, duration);
        case EaseType::EaseInOutBounce: return BounceInOut(time, duration);
        default: return u;
    }
}

float EaseOutBounce(float time, float duration) {
    const float u = time / duration;
    // Four pieces of one parabola, which reach 1 where they join, at 4/11, 8/11 and 10/11, and dip
    // to `apex` in between. At u = 0.5 the second piece gives about 0.766.
    const auto parabola = [u](float apexTime, float apex) { return 7.5625f * (u - apexTime) * (u - apexTime) + apex; };
    if (u < 0.36363637f) return parabola(0, 0);
    if (u < 0.72727275f) return parabola(0.54545456f, 0.75f);
    if (u < 0.90909094f) return parabola(0.8181818f, 0.9375f);
    return parabola(0.95454544f, 0.984375f);
}

float EaseInBounce(float time, float duration) {
    // The out bounce played backwards and upside down, so time 0 gives 1 - 1 = 0.
    return 1 - EaseOutBounce(duration - time, duration);
}

float Ease(EaseType easing, float time, float duration, float start, float end) {
    return EaseUnclamped(easing, time, duration, start, end);
}

engine::Vec2 Ease(EaseType easing, float time, float duration, engine::Vec2 start, engine::Vec2 end) {
    return EaseUnclamped(easing, time, duration, start, end);
}

engine::Vec3 Ease(EaseType easing, float time, float duration, engine::Vec3 start, engine::Vec3 end) {
    return EaseUnclamped(easing, time, duration, start, end);
}

engine::Vec4 Ease(EaseType easing, float time, float duration, engine::Vec4 start, engine::Vec4 end) {
    return EaseUnclamped(easing, time, duration, start, end);
}

engine::Color Ease(EaseType easing, float time, float duration, engine::Color start, engine::Color end) {
    return engine::Lerp(start, end, CalculateTime(easing, time, duration));
}

engine::Quat Ease(EaseType easing, float time, float duration, engine::Quat start, engine::Quat end) {
    return engine::Slerp(start, end, CalculateTime(easing, time, duration));
}

float FadeMultiplier(FadeType fade, float time, float duration) {
    const float u = time / duration;
    switch (fade) {
        case FadeType::In: return u;
        case FadeType::Out: return 1 - u;
        // Peaks at 1 halfway; a quarter and three quarters of the way both give 0.5.
        case FadeType::InOut: return 2 * time < duration ? 2 * u : 2 - 2 * u;
        default: return 1;
    }
}

void WaveTransformTime(float& time, float& duration, int cycles, FadeType fade) {
    if (duration <= 0 || cycles < 1) return;
    // Must come before time and duration are rewritten below, because the fade spans the whole
    // wave and not one cycle.
    const float height = FadeMultiplier(fade, time, duration);
    const float cycle = duration / static_cast<float>(cycles);
    if (time >= cycle) time = std::fmod(time, cycle);
    // Folds the second half of a cycle back onto the first. With duration 8 and 2 cycles, time 7
    // wraps to 3 and folds to 1, within a half cycle of 2.
    if (time > cycle * 0.5f) time = cycle - time;
    duration = cycle * 0.5f;
    // The fade shortens the time, not the eased value: at height 0.5 a linear wave peaks at half
    // its rise, an EaseIn one at a quarter.
    time *= height;
}

}  // namespace Easing
