#pragma once

// Private to engine/physics.

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/collision_world.h"
#include "engine/physics/dynamics.h"

namespace engine {

class RigidBody;

/// Runs the bodies that are falling. With none, it costs nothing.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    /// Adding a body twice changes nothing.
    void Add(RigidBody& body) {
        if (std::ranges::find(_bodies, &body) == _bodies.end()) _bodies.push_back(&body);
    }
    void Remove(RigidBody& body) { std::erase(_bodies, &body); }

    void Step(float seconds);

private:
    void MirrorSolids(const std::vector<DynamicBody*>& bodies, float seconds);

    Dynamics _dynamics;
    /// The enabled bodies that are not kinematic, in the order they became so.
    std::vector<RigidBody*> _bodies;
    std::map<CollisionWorld::Member, std::unique_ptr<SolidBody>> _solids;
};

}  // namespace engine
