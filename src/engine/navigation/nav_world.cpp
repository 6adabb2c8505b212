/*
 * Keeps the enabled navigation components and the link between them. `Survey` walks from each
 * shape up to the nearest object with an enabled surface, carrying the footprint from frame to
 * frame, and then lets each surface rebuild if its layout differs. `Sample` refreshes the meshes
 * first if something was marked as changed, while `Step` surveys every time before it advances the
 * agents.
 */
#include "engine/navigation/nav_world.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace engine {
namespace {

/// A heading this close to a quarter turn is taken for a tilt or a shake away from it.
const float WOBBLE_SINE = std::sin(20 * DEGREES_TO_RADIANS);
/// A destination this far off the floor, such as a door in a wall, still counts as reached from the floor's edge.
constexpr float COMPLETE_DISTANCE = 3;
constexpr float SAME_DISTANCE = 0.001f;

// Snapping keeps the footprint bit for bit the same while an object wobbles, so the mesh is not
// rebuilt. At 15 degrees off z the sine, 0.26, is under 0.34 and gives a straight heading; at 30
// degrees it is 0.5 and the true heading is kept. A length of 0 passes the first test and so never
// reaches the division.
Vec2 SteadyHeading(const Transform& transform) {
    const Vec3 forward = transform.LocalRotation() * FORWARD;
    const float length = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    if (std::abs(forward.x) <= WOBBLE_SINE * length) return {0, Sign(forward.z)};
    if (std::abs(forward.z) <= WOBBLE_SINE * length) return {Sign(forward.x), 0};
    return Vec2(forward.x, forward.z) / length;
}

NavFootprint InParentFrame(NavFootprint footprint, const Transform& transform) {
    const Vec2 forward = SteadyHeading(transform);
    // The columns are the right and forward directions. Facing along x, with forward (1, 0), a
    // center of (2, 3) turns to (3, -2) before the position is added.
    const glm::mat2 turn(Vec2(forward.y, -forward.x), forward);
    footprint.center = Vec2(transform.LocalPosition().x, transform.LocalPosition().z) + turn * footprint.center;
    footprint.forward = turn * footprint.forward;
    return footprint;
}

bool HasNaN(const NavFootprint& footprint) {
    const auto isNaN = [](Vec2 value) { return std::isnan(value.x) || std::isnan(value.y); };
    return isNaN(footprint.center) || isNaN(footprint.halfSize) || isNaN(footprint.forward);
}

}  // namespace

NavWorld& NavWorld::Get() {
    static NavWorld world;
    return world;
}

void NavWorld::Add(NavSurface& surface) {
    _surfaces.push_back(&surface);
    MarkChanged();
}

void NavWorld::Remove(NavSurface& surface) {
    std::erase(_surfaces, &surface);
    MarkChanged();
}

void NavWorld::Add(NavShape& shape) {
    _shapes.push_back(&shape);
    MarkChanged();
}

void NavWorld::Remove(NavShape& shape) {
    std::erase(_shapes, &shape);
    MarkChanged();
}

void NavWorld::Survey() {
    _hasChanged = false;
    // `Assign` only appends, so the lists must be emptied first. They must also be complete before
    // a surface compares them, hence the separate loops.
    for (NavSurface* surface : _surfaces) {
        surface->_wanted.patches.clear();
        surface->_wanted.obstacles.clear();
    }
    for (const NavShape* shape : _shapes) Assign(*shape);
    for (NavSurface* surface : _surfaces) surface->RebuildIfChanged();
}

void NavWorld::Assign(const NavShape& shape) {
    NavFootprint footprint{shape._center, shape._size / 2.0f};
    // The surface is looked for before the footprint is converted, so the surface's own transform
    // never enters the layout and moving it costs no rebuild. A shape with no enabled surface at
    // or above it ends the loop unused.
    for (const Transform* level = &shape.GetTransform(); level; level = level->Parent().Get()) {
        if (NavSurface* surface = SurfaceOn(*level)) {
            // A NaN would have the mesh rebuilt on every step.
            if (HasNaN(footprint)) return;
            (shape.IsObstacle() ? surface->_wanted.obstacles : surface->_wanted.patches).push_back(footprint);
            return;
        }
        footprint = InParentFrame(footprint, *level);
    }
}

NavSurface* NavWorld::SurfaceOn(const Transform& transform) const {
    for (NavSurface* surface : _surfaces) {
        if (&surface->GetTransform() == &transform) return surface;
    }
    return nullptr;
}

std::optional<NavWorld::Spot> NavWorld::Sample(Vec3 position, float maxDistance, std::uint32_t areaMask) {
    Refresh();
    std::optional<Spot> nearest;
    float nearestDistance = maxDistance;
    for (NavSurface* surface : _surfaces) {
        if ((surface->AreaMask() & areaMask) == 0) continue;
        const std::optional<Vec2> point = surface->Mesh().Nearest(surface->ToMesh(position));
        if (!point) continue;

        // Measured in the world, because the distance on the mesh ignores height: a point 3 above
        // the floor is 0 away there.
        const float distance = glm::distance(surface->ToWorld(*point), position);
        // The first find may lie exactly at the limit; later ones must be strictly nearer, so a
        // tie goes to the surface enabled first.
        if (nearest ? distance < nearestDistance : distance <= maxDistance) {
            nearest = Spot{surface, *point};
            nearestDistance = distance;
        }
    }
    return nearest;
}

void NavWorld::Step(float seconds) {
    // Nothing announces that a patch or obstacle has moved on its surface, so look once a frame.
    Survey();
    for (NavAgent* agent : _agents) agent->Advance(seconds);
}

PathStatus FindPath(const NavMesh& mesh, Vec2 from, Vec2 goal, std::vector<Vec2>& corners) {
    if (!mesh.FindRoute(from, goal, corners)) return PathStatus::INVALID;

    const float shortfall = glm::distance(corners.back(), goal);
    if (shortfall <= SAME_DISTANCE) return PathStatus::COMPLETE;
    // Another walkable point nearer to the goal means that the goal's own floor cannot be reached.
    // A goal 2 off the edge of the only floor is COMPLETE, since the nearest point is 2 away as
    // well. If it stands on another island, the nearest point is 0 away and the result is PARTIAL.
    const bool isCutOff = glm::distance(mesh.Nearest(goal).value_or(goal), goal) < shortfall - SAME_DISTANCE;
    return isCutOff || shortfall > COMPLETE_DISTANCE ? PathStatus::PARTIAL : PathStatus::COMPLETE;
}

}  // namespace engine
