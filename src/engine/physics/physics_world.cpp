/*
 * Carries the falling bodies through a step: each is prepared, the solids near them are mirrored
 * into the solver, the solver runs, and the results go back to the transforms. Solids are keyed by
 * Member, so a collider that is enabled anew gets a new body.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/rigid_body.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

void PhysicsWorld::Step(float seconds) {
    if (_bodies.empty()) {
        _solids.clear();
        return;
    }

    std::vector<DynamicBody*> falling;
    // All bodies are prepared before any solid is sought, because preparing marks their colliders
    // as falling and so keeps them out of the search.
    for (RigidBody* body : _bodies) {
        if (DynamicBody* prepared = body->PrepareStep(_dynamics)) falling.push_back(prepared);
    }
    MirrorSolids(falling, seconds);
    _dynamics.Step(seconds);
    for (RigidBody* body : _bodies) body->FinishStep();
}

/// Gives the solver the solid colliders within reach of the bodies, and takes the others away.
void PhysicsWorld::MirrorSolids(const std::vector<DynamicBody*>& bodies, float seconds) {
    CollisionWorld& colliders = CollisionWorld::Get();
    colliders.Sync();

    std::vector<CollisionWorld::Member> nearby;
    for (const DynamicBody* body : bodies) {
        Vec3 min;
        Vec3 max;
        body->Reach(seconds, min, max);
        colliders.FindSolids(min, max, nearby);
    }
    // Two bodies may find the same collider, and the binary search below needs sorted input.
    std::ranges::sort(nearby);
    nearby.erase(std::unique(nearby.begin(), nearby.end()), nearby.end());

    std::erase_if(_solids, [&](const auto& entry) { return !std::ranges::binary_search(nearby, entry.first); });
    for (const CollisionWorld::Member member : nearby) {
        const CollisionShape& shape = colliders.ShapeOf(member);
        std::unique_ptr<SolidBody>& solid = _solids[member];
        if (!solid || !solid->HasSizeOf(shape)) solid = std::make_unique<SolidBody>(_dynamics, shape);
        // Needed for unmoved solids too, as it stops the push of the step before.
        solid->MoveTo(shape);
    }
}

}  // namespace engine
