/*
 * Offers the queries of `NavWorld` in world space: points are converted to the frame of the
 * surface found, and a sampled point back again.
 */
#include "engine/navigation/navigation.h"

#include "engine/navigation/nav_world.h"

namespace engine::navigation {

std::optional<Vec3> SamplePosition(Vec3 position, float maxDistance, std::uint32_t areaMask) {
    const auto spot = NavWorld::Get().Sample(position, maxDistance, areaMask);
    return spot ? std::optional(spot->surface->ToWorld(spot->point)) : std::nullopt;
}

NavPath CalculatePath(Vec3 from, Vec3 to, std::uint32_t areaMask) {
    const auto start = NavWorld::Get().Sample(from, SNAP_DISTANCE, areaMask);
    if (!start) return {PathStatus::INVALID, to};

    std::vector<Vec2> corners;
    // The corners are dropped; the caller gets the status and the destination as asked for.
    return {FindPath(start->surface->Mesh(), start->point, start->surface->ToMesh(to), corners), to};
}

void Step(float seconds) {
    NavWorld::Get().Step(seconds);
}

}  // namespace engine::navigation
