#pragma once

#include <vector>

#include "engine/math/color.h"

namespace engine {

/// The value at `t`, from 0 to 1, of evenly spaced keys joined by straight lines. White or 1 when there are none.
template <class T>
T SampleKeys(const std::vector<T>& keys, float t) {
    if (keys.empty()) return T{1};
    const float position = Clamp01(t) * float(keys.size() - 1);
    const size_t index = size_t(position);
    return Lerp(keys[index], keys[std::min(index + 1, keys.size() - 1)], position - float(index));
}

}  // namespace engine
