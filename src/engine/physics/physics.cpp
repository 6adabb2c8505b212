/*
 * Checks rays before they reach the collision world, and fixes the order of a physics step.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collision_world.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {

std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask) {
    const Ray ray{origin, Normalized(direction)};
    // Comparisons with NaN are false, so a NaN direction or distance also ends as no hit.
    const bool isRay = std::isfinite(LengthSquared(origin)) && LengthSquared(ray.direction) > 0 && maxDistance > 0;
    return isRay ? CollisionWorld::Get().Raycast(ray, maxDistance, layerMask) : std::nullopt;
}

void Step(float seconds) {
    PhysicsWorld::Get().Step(seconds);
    // Runs after the bodies have moved, so that contacts are judged at their new poses.
    CollisionWorld::Get().Sync();
    CollisionWorld::Get().ReportContacts();
}

}  // namespace engine::physics
