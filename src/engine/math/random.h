#pragma once

#include <cstdint>

#include "engine/math/vector.h"

/// The simulation's one random source. Whatever runs only when there is a window or a sound device must not draw
/// from it, or the same seed would no longer give the same game.
namespace engine::random {

void Seed(std::uint64_t seed);
/// In [min, max); `min` when the two are equal.
int Range(int min, int max);
/// In [min, max].
float Range(float min, float max);
/// In [0, 1].
float Value();
Vec3 InsideUnitSphere();

}  // namespace engine::random
