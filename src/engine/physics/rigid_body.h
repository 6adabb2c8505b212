#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class DynamicBody;
class Dynamics;

/// Lets an object fall, tumble and bounce off solid colliders. Its shape is the solid colliders on it and below it,
/// as they are when it starts to fall. Moving its transform, or a parent's, carries it along at unchanged speed.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    /// A kinematic body is moved only by its transform.
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool isKinematic);

    /// Sets the velocity and the spin, in degrees a second about the world's axes. A kinematic body ignores it.
    void Launch(Vec3 velocity, Vec3 spin = {});

private:
    friend class PhysicsWorld;

    struct Impulse {
        Vec3 velocity;
        Vec3 spin;
    };

    void OnEnable() override;
    void OnDisable() override;
    void LeaveWorld();

    /// Null while the object has no usable pose.
    DynamicBody* PrepareStep(Dynamics& dynamics);
    void FinishStep();
    void StartFalling(Dynamics& dynamics);
    void StopFalling();

    bool _isKinematic = false;
    float _mass = 1;
    float _friction = 0.6f;
    float _bounce = 0.25f;

    /// Made at the first physics step, by when the object has been placed.
    std::unique_ptr<DynamicBody> _body;
    std::vector<Ref<Collider>> _colliders;
    std::optional<Impulse> _launch;
    std::uint32_t _syncedVersion = 0;

    BOOST_DESCRIBE_CLASS(RigidBody, (Component), (), (), (_isKinematic, _mass, _friction, _bounce))
};

}  // namespace engine
