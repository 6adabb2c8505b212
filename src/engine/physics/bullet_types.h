/*
 * Converts vectors, rotations and poses between glm and Bullet, component by component.
 */
#pragma once

// Private to engine/physics: the only header that includes Bullet's maths.

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline btVector3 ToBullet(const glm::vec3& vector) {
    return {vector.x, vector.y, vector.z};
}

inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

inline glm::vec3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

inline glm::quat FromBullet(const btQuaternion& rotation) {
    // glm's constructor takes w first and Bullet's takes it last; mixing them up would still
    // compile but give a different rotation.
    return {rotation.w(), rotation.x(), rotation.y(), rotation.z()};
}

}  // namespace engine
