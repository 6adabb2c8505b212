/*
 * Runs falling objects, and the solid things they may hit, in one Bullet world. A DynamicBody
 * hangs its shapes around a centre of mass and converts between that frame and the object's
 * whenever a pose is read or set. A SolidBody is kinematic: it is moved before a step, and Bullet
 * turns the move into a push. Both join the world when built and leave it when destroyed, so the
 * Dynamics must outlive them.
 */
#include "engine/physics/dynamics.h"

#include "engine/physics/bullet_types.h"

namespace engine {
namespace {

/// Twice the earth's: chunky things at this scale seem to float under the real figure.
constexpr float GRAVITY = 20.0f;
constexpr float SPIN_DAMPING = 0.3f;
constexpr float REACH_MARGIN = 0.5f;
constexpr float LONGEST_PUSH = 2.0f;
/// Sizes come out of a moving transform with rounding noise on them.
constexpr float SIZE_TOLERANCE = 0.01f;
// Bullet reserves its pools up front, so this trades memory for speed and is no ceiling: past 256
// the dispatcher allocates from the heap.
constexpr int POOLED_CONTACTS = 256;

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = POOLED_CONTACTS;
    info.m_defaultMaxCollisionAlgorithmPoolSize = POOLED_CONTACTS;
    return info;
}

std::unique_ptr<btCollisionShape> MakeGeometry(const CollisionShape& shape) {
    if (shape.radius == 0.0f) return std::make_unique<btBoxShape>(ToBullet(shape.coreHalfSize));
    if (shape.coreHalfSize.y == 0.0f) return std::make_unique<btSphereShape>(shape.radius);
    return std::make_unique<btCapsuleShape>(shape.radius, 2.0f * shape.coreHalfSize.y);
}

}  // namespace

Dynamics::Dynamics()
    : _configuration(SmallPools()),
      _dispatcher(&_configuration),
      _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
    _world.setGravity(btVector3(0.0f, -GRAVITY, 0.0f));
}

void Dynamics::Step(float seconds) {
    // With 0 substeps, Bullet advances by exactly `seconds` in a single step instead of cutting
    // the time into fixed ones.
    _world.stepSimulation(seconds, 0);
}

DynamicBody::DynamicBody(Dynamics& dynamics, std::span<const CollisionShape> shapes, const glm::vec3& position,
                         const glm::quat& rotation, const Settings& settings)
    : _dynamics(dynamics), _compound(false) {
    // The plain mean of the shapes' centres, whatever their sizes. From position 1, centres at 0
    // and 4 give 1 - 0.5 + 1.5 = 2. With no shapes it stays at the position, and nothing is
    // divided by zero.
    glm::vec3 centerOfMass = position;
    for (const CollisionShape& shape : shapes) {
        centerOfMass += (shape.center - position) / static_cast<float>(shapes.size());
    }
    const btTransform massToWorld = ToBullet(centerOfMass, rotation);
    _massToObject = massToWorld.inverseTimes(ToBullet(position, rotation));

    for (const CollisionShape& shape : shapes) {
        _parts.push_back(MakeGeometry(shape));
        _compound.addChildShape(massToWorld.inverseTimes(ToBullet(shape.center, shape.rotation)), _parts.back().get());
    }
    // Without shapes there is no box to work an inertia out from, so the mass itself serves on
    // each axis.
    btVector3 inertia(settings.mass, settings.mass, settings.mass);
    if (!shapes.empty()) _compound.calculateLocalInertia(settings.mass, inertia);

    btRigidBody::btRigidBodyConstructionInfo info(settings.mass, nullptr, &_compound, inertia);
    info.m_startWorldTransform = massToWorld;
    info.m_friction = settings.friction;
    info.m_restitution = settings.bounce;
    info.m_angularDamping = SPIN_DAMPING;
    _body = std::make_unique<btRigidBody>(info);
    _dynamics._world.addRigidBody(_body.get());
}

DynamicBody::~DynamicBody() {
    _dynamics._world.removeRigidBody(_body.get());
}

glm::vec3 DynamicBody::Position() const {
    return FromBullet(_body->getWorldTransform() * _massToObject.getOrigin());
}

glm::quat DynamicBody::Rotation() const {
    return FromBullet(_body->getOrientation());
}

void DynamicBody::Teleport(const glm::vec3& position, const glm::quat& rotation) {
    // Undoes the offset that Position applies. The velocities are left alone, and the body is
    // woken, as a sleeping one would hang where it was put.
    _body->setCenterOfMassTransform(ToBullet(position, rotation) * _massToObject.inverse());
    _body->activate();
}

glm::vec3 DynamicBody::Velocity() const {
    return FromBullet(_body->getLinearVelocity());
}

void DynamicBody::Launch(const glm::vec3& velocity, const glm::vec3& spin) {
    _body->setLinearVelocity(ToBullet(velocity));
    _body->setAngularVelocity(ToBullet(spin));
    _body->activate();
}

void DynamicBody::Reach(float seconds, glm::vec3& min, glm::vec3& max) const {
    btVector3 low;
    btVector3 high;
    _body->getAabb(low, high);
    // At speed 10 and a step of 0.02 s, the box grows by 0.2 + 0.5 = 0.7 on both sides of that
    // axis. The margin also takes in what gravity adds during the step, here 20 * 0.02 * 0.02 =
    // 0.008.
    const glm::vec3 travel = glm::abs(Velocity()) * seconds + REACH_MARGIN;
    min = FromBullet(low) - travel;
    max = FromBullet(high) + travel;
}

SolidBody::SolidBody(Dynamics& dynamics, const CollisionShape& shape)
    : _dynamics(dynamics), _shape(shape), _geometry(MakeGeometry(shape)), _body(0.0f, nullptr, _geometry.get()) {
    // Bullet multiplies the two sides' figures, so 1 leaves the choice to the falling body.
    _body.setFriction(1.0f);
    _body.setRestitution(1.0f);
    _body.setCollisionFlags(_body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    _body.setWorldTransform(ToBullet(shape.center, shape.rotation));
    // Both transforms start equal, or the first step would see a leap from the origin and fling
    // whatever is near.
    _body.setInterpolationWorldTransform(_body.getWorldTransform());
    _dynamics._world.addRigidBody(&_body);
}

SolidBody::~SolidBody() {
    _dynamics._world.removeRigidBody(&_body);
}

bool SolidBody::HasSizeOf(const CollisionShape& shape) const {
    return glm::distance(shape.coreHalfSize, _shape.coreHalfSize) + std::abs(shape.radius - _shape.radius) <
           SIZE_TOLERANCE;
}

void SolidBody::MoveTo(const CollisionShape& shape) {
    // Bullet derives an awake kinematic body's velocity from the gap between its two transforms.
    const bool hasMoved = shape.center != _shape.center || shape.rotation != _shape.rotation;
    _body.setWorldTransform(ToBullet(shape.center, shape.rotation));
    if (glm::distance(shape.center, _shape.center) > LONGEST_PUSH) {
        _body.setInterpolationWorldTransform(_body.getWorldTransform());
    }
    // Bullet derives no velocity for a sleeping body, so the last one would linger and a collider
    // that has stopped would go on pushing.
    _body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    _body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    _body.forceActivationState(hasMoved ? ACTIVE_TAG : ISLAND_SLEEPING);
    _shape.center = shape.center;
    _shape.rotation = shape.rotation;
}

}  // namespace engine
