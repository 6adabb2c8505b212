#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

/// Repeatable random numbers for looks alone, so that drawing never disturbs the simulation's random source.
class Dice {
public:
    Dice() = default;
    explicit Dice(std::uint32_t seed) : _state(seed) {}

    /// Dice that depend on these and on `salt`, leaving these as they are.
    Dice With(std::uint32_t salt) const { return Dice(Scramble(_state + STEP * (salt + 1)) ^ salt); }
    /// The same for points within a thousandth of each other.
    Dice At(Vec3 point) const {
        const glm::ivec3 cell(glm::round(point * 1000.f + 0.123f));
        return With(std::uint32_t(cell.x)).With(std::uint32_t(cell.y)).With(std::uint32_t(cell.z));
    }

    std::uint32_t Bits() { return Scramble(_state += STEP); }
    float Between(float min, float max) { return min + (max - min) * float(Bits() >> 8) / float(1 << 24); }
    /// Up to `reach` either way.
    float Within(float reach) { return Between(-reach, reach); }
    Vec3 Within(Vec3 reach) { return {Within(reach.x), Within(reach.y), Within(reach.z)}; }

private:
    static constexpr std::uint32_t STEP = 0x9E3779B9;

    static std::uint32_t Scramble(std::uint32_t bits) {
        bits = (bits ^ bits >> 16) * 0x85EBCA6B;
        bits = (bits ^ bits >> 13) * 0xC2B2AE35;
        return bits ^ bits >> 16;
    }

    std::uint32_t _state = 0;
};

}  // namespace engine
