#pragma once

#include <cstdint>
#include <optional>

#include "engine/physics/collider.h"

namespace engine {

struct RayHit {
    Ref<Collider> collider;
    Vec3 point;
    float distance = 0;
};

namespace physics {

inline constexpr std::uint32_t ALL_LAYERS = ~0u;

/// The nearest collider, trigger or not, on a layer whose bit is set in `layerMask`. It sees transforms as they are
/// now and ignores a collider that it starts inside. `direction` may have any length but zero.
std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask = ALL_LAYERS);

/// Moves what is falling, then reports contacts. The engine calls it once in each physics step.
void Step(float seconds);

}  // namespace physics
}  // namespace engine
