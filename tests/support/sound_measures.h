#pragma once

#include <span>

namespace test {

/// The root mean square of each side of interleaved stereo samples.
struct StereoLevel {
    explicit StereoLevel(std::span<const float> samples);

    float Total() const { return left + right; }

    float left = 0;
    float right = 0;
};

}  // namespace test
