/*
 * Answers containment, overlap and ray questions for a box core grown by a radius, mostly in the
 * shape's own frame, where the core is centred and upright. Overlaps tries the cheap cases first
 * and leaves the rest to Bullet's search for the distance between cores. The tests do not call
 * IsValid; CollisionWorld keeps invalid shapes out of its tree and skips them when casting rays.
 */
#include "engine/physics/collision_shape.h"

#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btAabbUtil2.h>
#include <glm/gtx/norm.hpp>

#include "engine/physics/bullet_types.h"

namespace engine {
namespace {

/// Beyond this a float has no fractions left, and squares of it are about to overflow.
constexpr float MAX_COORDINATE = 1.0e7f;

bool IsSphere(const CollisionShape& shape) {
    return shape.coreHalfSize == glm::vec3(0.0f);
}

bool IsUprightBox(const CollisionShape& shape) {
    // For a unit quaternion a w of 1 or -1 means no turn. A box turned by 90 degrees does not
    // count and takes the general route.
    return shape.radius == 0.0f && std::abs(shape.rotation.w) == 1.0f;
}

glm::vec3 ToLocal(const CollisionShape& shape, const glm::vec3& point) {
    // The conjugate undoes the rotation only while the quaternion has unit length.
    return glm::conjugate(shape.rotation) * (point - shape.center);
}

bool IsNearCore(const CollisionShape& shape, const glm::vec3& point, float distance) {
    const glm::vec3 local = ToLocal(shape, point);
    // Clamping finds the core's nearest point: for half sizes of 1, the point (3, 0, 0) clamps to
    // (1, 0, 0), a distance of 2. Comparing squares saves the root.
    return glm::distance2(local, glm::clamp(local, -shape.coreHalfSize, shape.coreHalfSize)) <= distance * distance;
}

bool AreCoresNear(const CollisionShape& a, const CollisionShape& b, float distance) {
    btBoxShape coreA(ToBullet(a.coreHalfSize));
    btBoxShape coreB(ToBullet(b.coreHalfSize));
    // Without margins Bullet measures between the cores at their true size; the radii are already
    // in `distance`.
    coreA.setMargin(0.0f);
    coreB.setMargin(0.0f);

    // Working relative to a's centre keeps the numbers small, and so precise, far from the world's
    // origin.
    const glm::vec3 offset = b.center - a.center;
    btGjkEpaSolver2::sResults result;
    if (btGjkEpaSolver2::Distance(&coreA, ToBullet(glm::vec3(0.0f), a.rotation), &coreB, ToBullet(offset, b.rotation),
                                  btVector3(1.0f, 0.0f, 0.0f), result)) {
        return result.distance <= distance;
    }
    // Distance also answers false when the cores overlap, which is a hit; a search that failed
    // counts as no contact.
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

/// The fraction of the way from `from` to `to` at which a box around the origin is entered.
std::optional<float> EnterBox(const btVector3& from, const btVector3& to, const btVector3& halfSize) {
    btScalar fraction = 1.0f;
    btVector3 normal;
    return btRayAabb(from, to, -halfSize, halfSize, fraction, normal) ? std::optional(fraction) : std::nullopt;
}

std::optional<float> EnterCapsule(const btVector3& from, const btVector3& to, float radius, float halfLength) {
    // Bullet's height leaves out the round ends, so a sphere has a height of 0.
    const btCapsuleShape capsule(radius, 2.0f * halfLength);
    btCollisionObject object;
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    const btQuaternion& unturned = btQuaternion::getIdentity();
    btCollisionWorld::rayTestSingle(btTransform(unturned, from), btTransform(unturned, to), &object, &capsule,
                                    btTransform::getIdentity(), hit);
    return hit.hasHit() ? std::optional(hit.m_closestHitFraction) : std::nullopt;
}

}  // namespace

bool CollisionShape::IsValid() const {
    const float size = coreHalfSize.x + coreHalfSize.y + coreHalfSize.z + radius;
    // A NaN fails these comparisons, so it needs no test of its own.
    return size > 0.0f && size < MAX_COORDINATE && glm::length2(center) < MAX_COORDINATE * MAX_COORDINATE &&
           std::isfinite(glm::dot(rotation, rotation));
}

glm::vec3 CollisionShape::BoundsHalfSize() const {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Absolute axes add up the reach of all core sides: half sizes of 1 turned by 45 degrees about
    // z reach 0.707 + 0.707 = 1.414 along x and y, and 1 along z.
    return glm::mat3(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2])) * coreHalfSize + radius;
}

bool CollisionShape::Contains(const glm::vec3& point) const {
    return IsNearCore(*this, point, radius);
}

bool CollisionShape::Overlaps(const CollisionShape& other) const {
    // Two grown cores touch when the cores are no further apart than the sum of their radii.
    const float reach = radius + other.radius;
    if (IsSphere(other)) return IsNearCore(*this, other.center, reach);
    if (IsSphere(*this)) return IsNearCore(other, center, reach);
    if (IsUprightBox(*this) && IsUprightBox(other)) {
        return glm::all(glm::lessThanEqual(glm::abs(other.center - center), coreHalfSize + other.coreHalfSize));
    }
    // Volumes nested in one object are common, and need no search.
    return Contains(other.center) || other.Contains(center) || AreCoresNear(*this, other, reach);
}

std::optional<float> CollisionShape::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance) const {
    // No hit lies beyond the far side, which also gives an endless ray an end.
    const float length = std::min(maxDistance, glm::distance(origin, center) + glm::length(coreHalfSize) + radius);
    if (Contains(origin)) return std::nullopt;

    const btVector3 from = ToBullet(ToLocal(*this, origin));
    // Rotation keeps lengths, so a fraction of this local segment is also one of the world ray:
    // 0.25 of a length of 40 is a hit at 10.
    const btVector3 to = from + ToBullet(glm::conjugate(rotation) * direction) * length;
    // A shape with a radius is cast as a capsule along y, so its core must have no x or z size.
    // The colliders' Measure methods keep to this.
    const std::optional<float> fraction =
        radius == 0.0f ? EnterBox(from, to, ToBullet(coreHalfSize)) : EnterCapsule(from, to, radius, coreHalfSize.y);
    return fraction ? std::optional(*fraction * length) : std::nullopt;
}

}  // namespace engine
