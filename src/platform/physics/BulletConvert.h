/*
 * Carries vectors, rotations and poses between GLM and Bullet component by component, with no
 * change of axes or units.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace skyhop {

// Conversions between the engine's GLM values and Bullet's.
inline btVector3 toBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }
// Bullet's constructor takes w last.
inline btQuaternion toBullet(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBullet(glm::quat rotation, glm::vec3 origin) {
    return btTransform(toBullet(rotation), toBullet(origin));
}
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// GLM's constructor takes w first, so the order changes back here.
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace skyhop
