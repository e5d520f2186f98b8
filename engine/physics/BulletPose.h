// Conversions between the world's value types and Bullet's, and world poses of records as
// Bullet transforms. The poses themselves are composed by engine/world/WorldPose.
#pragma once

#include <LinearMath/btTransform.h>

#include "core/Quat.h"
#include "core/Vec.h"
#include "engine/store/WorldPose.h"

namespace jr {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 toJr(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toJr(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// Position and rotation of a world pose; its scale stays apart, baked into the shapes.
inline btTransform transformOf(const WorldPose& pose) {
  return btTransform(toBt(pose.rotation.normalized()), toBt(pose.position));
}

/// The record's world position and rotation as a transform.
inline btTransform worldTransformOf(const ObjectRecord& record) {
  return transformOf(worldPoseOf(record));
}

/// Sets the record's local pose so that its world position and rotation become `world`.
inline void setWorldTransform(ObjectRecord& record, const btTransform& world) {
  setWorldPosition(record, toJr(world.getOrigin()));
  setWorldRotation(record, toJr(world.getRotation()).normalized());
}

}  // namespace jr
