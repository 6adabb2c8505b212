#pragma once

// Private to engine/physics.

#include <memory>
#include <span>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collision_shape.h"

namespace engine {

/// Bullet's solver. It holds only what is falling and the solid colliders close to that.
class Dynamics {
public:
    Dynamics();

    void Step(float seconds);

private:
    friend class DynamicBody;
    friend class SolidBody;

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
};

/// Shapes that fall and tumble as one. Its pose is that of the object it stands for, not of its centre of mass.
class DynamicBody {
public:
    struct Settings {
        float mass;
        float friction;
        float bounce;
    };

    /// `shapes` are in world space; with none, the body falls through everything.
    DynamicBody(Dynamics& dynamics, std::span<const CollisionShape> shapes, const glm::vec3& position,
                const glm::quat& rotation, const Settings& settings);
    ~DynamicBody();

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    void Teleport(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 Velocity() const;
    /// `spin` is in radians a second.
    void Launch(const glm::vec3& velocity, const glm::vec3& spin);

    bool IsAsleep() const { return !_body->isActive(); }

    /// The upright box that the body cannot leave within `seconds`.
    void Reach(float seconds, glm::vec3& min, glm::vec3& max) const;

private:
    Dynamics& _dynamics;
    std::vector<std::unique_ptr<btCollisionShape>> _parts;
    btCompoundShape _compound;
    btTransform _massToObject;
    std::unique_ptr<btRigidBody> _body;
};

/// A collider that only its transform moves, as falling bodies meet it.
class SolidBody {
public:
    SolidBody(Dynamics& dynamics, const CollisionShape& shape);
    ~SolidBody();

    /// Whether `shape` differs from this body's by its pose at most.
    bool HasSizeOf(const CollisionShape& shape) const;

    /// Call once before each step. A short move pushes what is in the way; a long one is a jump and pushes nothing.
    void MoveTo(const CollisionShape& shape);

private:
    Dynamics& _dynamics;
    CollisionShape _shape;
    std::unique_ptr<btCollisionShape> _geometry;
    btRigidBody _body;
};

}  // namespace engine
