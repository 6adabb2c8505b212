#pragma once

#include <optional>
#include <vector>

#include "engine/tween/ease.h"

namespace engine {

/// One number over time. By default it flows through its keys without a kink and never overshoots them.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        /// Paces the stretch that arrives at this key; without one the stretch is smooth.
        std::optional<Ease> ease;
        /// Worked out by the curve.
        float slope = 0;
    };

    /// `keys` is not empty and rises strictly in time. With a `period` above 0 the last key flows into the first.
    Curve(std::vector<Key> keys, float period);

    /// `time` lies within one period; a curve without a period holds its first and last value.
    float Sample(float time) const;

    /// The same curve multiplied by `factor` and, if it repeats, `delay` seconds later.
    Curve Echo(float factor, float delay) const;

private:
    void WorkOutSlopes();

    std::vector<Key> _keys;
    float _period;
};

}  // namespace engine
