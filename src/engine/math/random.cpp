/*
 * Draws from one shared generator, so a result depends on the seed and on how many draws came
 * before it.
 */
#include "engine/math/random.h"

#include <random>

// The standard's distributions differ between libraries, so only its generator is used.
namespace engine::random {
namespace {

std::mt19937_64 generator;

}  // namespace

void Seed(std::uint64_t seed) {
    generator.seed(seed);
}

int Range(int min, int max) {
    // Equal bounds use no draw, and would make the modulo below divide by zero.
    if (min == max) return min;
    // The difference of two ints can overflow an int, hence 64 bits.
    const std::int64_t span = std::int64_t{max} - min;
    const auto step = static_cast<std::int64_t>(generator() % static_cast<std::uint64_t>(std::abs(span)));
    // Reversed bounds count down from `min`: Range(5, 2) gives 5, 4 or 3.
    return static_cast<int>(span > 0 ? min + step : min - step);
}

float Range(float min, float max) {
    // Rounding in Lerp could land just outside the bounds, which may also come reversed.
    return Clamp(Lerp(min, max, Value()), std::min(min, max), std::max(min, max));
}

float Value() {
    // A float holds integers of 24 bits exactly, so both 0 and 1 can come up.
    constexpr std::uint64_t STEPS = (1 << 24) - 1;
    return static_cast<float>(generator() & STEPS) / STEPS;
}

Vec3 InsideUnitSphere() {
    for (;;) {
        // Braces fix the order of the draws as x, y, z, which function arguments would not. Points
        // in the cube's corners are thrown away, so the number of draws varies.
        const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (LengthSquared(point) <= 1) return point;
    }
}

}  // namespace engine::random
