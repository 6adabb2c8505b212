/*
 * Ties an object's transform to a body in the solver. While enabled and not kinematic it is listed
 * in PhysicsWorld, which calls PrepareStep and FinishStep around each step. The transform's
 * version tells moves made from outside, which teleport the body, from those that FinishStep wrote
 * itself.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics_world.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float LEAST_MASS = 0.001f;

}  // namespace

ENGINE_REGISTER(RigidBody);

// Defined here, where DynamicBody is a complete type, as the unique_ptr to it requires.
RigidBody::RigidBody() = default;

RigidBody::~RigidBody() = default;

void RigidBody::OnEnable() {
    if (!_isKinematic) PhysicsWorld::Get().Add(*this);
}

void RigidBody::OnDisable() {
    LeaveWorld();
}

void RigidBody::LeaveWorld() {
    PhysicsWorld::Get().Remove(*this);
    StopFalling();
    _launch.reset();
}

void RigidBody::SetKinematic(bool isKinematic) {
    if (isKinematic == _isKinematic) return;
    _isKinematic = isKinematic;
    if (isKinematic) {
        LeaveWorld();
    } else if (IsActiveAndEnabled()) {
        PhysicsWorld::Get().Add(*this);
    }
}

void RigidBody::Launch(Vec3 velocity, Vec3 spin) {
    // Kept until the next PrepareStep, since there may be no body yet; a later call replaces it.
    // The sum is not finite if any component is NaN or infinite, or too large to square.
    if (!_isKinematic && std::isfinite(LengthSquared(velocity) + LengthSquared(spin))) _launch = {velocity, spin};
}

DynamicBody* RigidBody::PrepareStep(Dynamics& dynamics) {
    const Transform& transform = GetTransform();
    if (!CollisionShape{transform.Position(), transform.Rotation(), Vec3(1)}.IsValid()) {
        StopFalling();
        return nullptr;
    }

    if (!_body) {
        StartFalling(dynamics);
    } else if (transform.WorldVersion() != _syncedVersion) {
        _body->Teleport(transform.Position(), transform.Rotation());
    }
    if (const auto launch = std::exchange(_launch, {})) _body->Launch(launch->velocity, glm::radians(launch->spin));
    return _body.get();
}

void RigidBody::FinishStep() {
    if (!_body) return;
    Transform& transform = GetTransform();
    if (!_body->IsAsleep()) {
        transform.SetPosition(_body->Position());
        transform.SetRotation(_body->Rotation());
    }
    // Read after the writes above, or the next step would take them for an outside move.
    _syncedVersion = transform.WorldVersion();
}

void RigidBody::StartFalling(Dynamics& dynamics) {
    std::vector<CollisionShape> shapes;
    for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>()) {
        // Colliders under a nested RigidBody belong to that one.
        if (collider->GetComponentInParents<RigidBody>() != this) continue;
        // Triggers and disabled colliders are marked too, though they lend no shape; one enabled
        // later would otherwise count as a solid in its own body's way.
        collider->_isFalling = true;
        _colliders.push_back(collider);

        const CollisionShape shape = collider->WorldShape();
        if (collider->IsEnabled() && !collider->IsTrigger() && shape.IsValid()) shapes.push_back(shape);
    }
    // Bullet takes a mass of 0 to mean immovable, so the mass is kept above it.
    const DynamicBody::Settings settings{std::max(LEAST_MASS, _mass), _friction, _bounce};
    const Transform& transform = GetTransform();
    _body = std::make_unique<DynamicBody>(dynamics, shapes, transform.Position(), transform.Rotation(), settings);
}

void RigidBody::StopFalling() {
    for (const Ref<Collider>& collider : std::exchange(_colliders, {})) {
        // A collider may have been destroyed during the fall.
        if (collider) collider->_isFalling = false;
    }
    _body.reset();
}

}  // namespace engine
