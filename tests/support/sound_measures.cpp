/*
 * Adds the squares of even samples to the left and odd ones to the right, then takes the root of
 * each mean; needs at least one whole frame.
 */
#include "support/sound_measures.h"

#include <cmath>

namespace test {

StereoLevel::StereoLevel(std::span<const float> samples) {
    for (std::size_t i = 0; i < samples.size(); ++i) (i % 2 == 0 ? left : right) += samples[i] * samples[i];
    const std::size_t frameCount = samples.size() / 2;
    const auto frames = static_cast<float>(frameCount);
    left = std::sqrt(left / frames);
    right = std::sqrt(right / frames);
}

}  // namespace test
