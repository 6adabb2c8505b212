#pragma once

#include <boost/describe.hpp>

#include "engine/math/color.h"
#include "engine/math/vector.h"

/// Easing curves over a time within a duration. Time is not clamped: callers may run past the end.
namespace Easing {

enum class EaseType {
    Linear,
    EaseIn,
    EaseOut,
    EaseInOut,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCircle,
    EaseOutCircle,
    EaseInOutCircle,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
};
BOOST_DESCRIBE_ENUM(EaseType, Linear, EaseIn, EaseOut, EaseInOut, EaseInSine, EaseOutSine, EaseInOutSine, EaseInExpo,
                    EaseOutExpo, EaseInOutExpo, EaseInCircle, EaseOutCircle, EaseInOutCircle, EaseInElastic,
                    EaseOutElastic, EaseInOutElastic, EaseInBack, EaseOutBack, EaseInOutBack, EaseInBounce,
                    EaseOutBounce, EaseInOutBounce)

/// How the height of a wave changes over its whole duration.
enum class FadeType { None, In, Out, InOut };
BOOST_DESCRIBE_ENUM(FadeType, None, In, Out, InOut)

/// The eased progress: 0 at time 0 and 1 at `duration`. The elastic and back curves leave that range in between.
float CalculateTime(EaseType easing, float time, float duration);
float EaseOutBounce(float time, float duration);
float EaseInBounce(float time, float duration);

/// Numbers and vectors overshoot with the curve; colours and rotations stay between their ends.
float Ease(EaseType easing, float time, float duration, float start, float end);
engine::Vec2 Ease(EaseType easing, float time, float duration, engine::Vec2 start, engine::Vec2 end);
engine::Vec3 Ease(EaseType easing, float time, float duration, engine::Vec3 start, engine::Vec3 end);
engine::Vec4 Ease(EaseType easing, float time, float duration, engine::Vec4 start, engine::Vec4 end);
engine::Color Ease(EaseType easing, float time, float duration, engine::Color start, engine::Color end);
engine::Quat Ease(EaseType easing, float time, float duration, engine::Quat start, engine::Quat end);

float FadeMultiplier(FadeType fade, float time, float duration);
/// Turns a time within a wave into one within its half cycle. With no duration or no cycle it changes nothing.
void WaveTransformTime(float& time, float& duration, int cycles, FadeType fade);

/// Runs the curve from `start` to `max` and back `cycles` times. With no duration or no cycle it stays at `start`.
template <class Value>
Value Wave(EaseType easing, float time, float duration, Value start, Value max, int cycles, FadeType fade) {
    if (duration <= 0 || cycles < 1) return start;
    WaveTransformTime(time, duration, cycles, fade);
    return Ease(easing, time, duration, start, max);
}

}  // namespace Easing
