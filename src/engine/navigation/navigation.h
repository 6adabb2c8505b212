#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/vector.h"

namespace engine {

enum class PathStatus {
    COMPLETE,
    /// Ends at the reachable point nearest to a destination that is cut off or far from the floor.
    PARTIAL,
    INVALID,
};

/// The outcome of a path search, in world space at the time of the search.
struct NavPath {
    PathStatus status = PathStatus::INVALID;
    /// As it was asked for.
    Vec3 destination;
};

namespace navigation {

inline constexpr std::uint32_t ALL_AREAS = ~0u;
/// How far from a mesh an agent, or the start of a path, may be and still be put on it.
inline constexpr float SNAP_DISTANCE = 5;

/// The walkable point nearest to `position`, by distance in 3D, over the surfaces in the mask.
std::optional<Vec3> SamplePosition(Vec3 position, float maxDistance, std::uint32_t areaMask = ALL_AREAS);

/// Searches on the mesh in the mask that is nearest to `from`.
NavPath CalculatePath(Vec3 from, Vec3 to, std::uint32_t areaMask = ALL_AREAS);

/// Moves the agents. The engine calls it once a frame, after updates and routines and before tweens.
void Step(float seconds);

}  // namespace navigation
}  // namespace engine
