#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace engine {
namespace {

// Each family is written once, as its "in" form; the other two forms are reflections of it.
using Shape = float (*)(float);

float Sine(float t) {
    return 1 - std::cos(t * PI / 2);
}

float Quad(float t) {
    return t * t;
}

float Cubic(float t) {
    return t * t * t;
}

float Back(float t) {
    constexpr float TEN_PERCENT_OVERSHOOT = 1.70158f;
    return t * t * ((TEN_PERCENT_OVERSHOOT + 1) * t - TEN_PERCENT_OVERSHOOT);
}

float Elastic(float t) {
    constexpr float PERIOD = 0.3f;
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * PI / PERIOD);
}

/// Hops under one gravity, each half as long as the one after it; the last is cut off at its top.
float Bounce(float t) {
    constexpr float TOTAL_TIME = 2.75f;
    float time = t * TOTAL_TIME;
    float halfHop = 0.125f;
    while (halfHop < 1 && time > 2 * halfHop) {
        time -= 2 * halfHop;
        halfHop *= 2;
    }
    return time * (2 * halfHop - time);
}

float Out(Shape shape, float t) {
    return 1 - shape(1 - t);
}

float InOut(Shape shape, float t) {
    return t < 0.5f ? shape(2 * t) / 2 : 1 - shape(2 - 2 * t) / 2;
}

}  // namespace

float Eased(Ease ease, float time) {
    if (!(time > 0)) return 0;
    if (time >= 1) return 1;
    switch (ease) {
        case Ease::LINEAR: return time;
        case Ease::IN_SINE: return Sine(time);
        case Ease::OUT_SINE: return Out(Sine, time);
        case Ease::IN_OUT_SINE: return InOut(Sine, time);
        case Ease::IN_QUAD: return Quad(time);
        case Ease::OUT_QUAD: return Out(Quad, time);
        case Ease::IN_OUT_QUAD: return InOut(Quad, time);
        case Ease::IN_CUBIC: return Cubic(time);
        case Ease::OUT_CUBIC: return Out(Cubic, time);
        case Ease::IN_OUT_CUBIC: return InOut(Cubic, time);
        case Ease::IN_BACK: return Back(time);
        case Ease::OUT_BACK: return Out(Back, time);
        case Ease::IN_ELASTIC: return Elastic(time);
        case Ease::OUT_ELASTIC: return Out(Elastic, time);
        case Ease::IN_BOUNCE: return Bounce(time);
        case Ease::OUT_BOUNCE: return Out(Bounce, time);
    }
    return time;
}

}  // namespace engine
