#pragma once

#include <boost/describe/enum.hpp>

namespace engine {

/// How a motion is paced between its start and its end.
enum class Ease {
    LINEAR,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_BACK,
    OUT_BACK,
    IN_ELASTIC,
    OUT_ELASTIC,
    IN_BOUNCE,
    OUT_BOUNCE,
};
BOOST_DESCRIBE_ENUM(Ease, LINEAR, IN_SINE, OUT_SINE, IN_OUT_SINE, IN_QUAD, OUT_QUAD, IN_OUT_QUAD, IN_CUBIC, OUT_CUBIC,
                    IN_OUT_CUBIC, IN_BACK, OUT_BACK, IN_ELASTIC, OUT_ELASTIC, IN_BOUNCE, OUT_BOUNCE)

/// The share of the way covered after `time` (0 to 1, clamped). Exactly 0 and 1 at the ends; back and elastic
/// overshoot in between.
float Eased(Ease ease, float time);

}  // namespace engine
