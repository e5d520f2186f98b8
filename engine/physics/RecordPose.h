// World placement of an object record, composed up its parent chain from local poses
// (a child's point p sits at parentPosition + parentRotation × (parentScale ⊙ p)), and the
// way back from a world pose to the record's local one.
#pragma once

#include <LinearMath/btTransform.h>

#include "core/Quat.h"
#include "core/Vec.h"

namespace jr {

struct ObjectRecord;

struct RecordPose {
  btTransform transform;     // position and rotation, no scale
  btVector3 scale{1, 1, 1};  // lossy world scale (component products up the chain)

  /// The record's world pose.
  static RecordPose of(const ObjectRecord& record);
  /// Sets the record's local pose so that its world position and rotation become `world`.
  static void setWorld(ObjectRecord& record, const btTransform& world);
};

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 toJr(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toJr(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace jr
