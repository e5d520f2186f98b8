// World placement of a record, composed up its parent chain from local poses (x right, y up,
// z forward; a child is rotated, then scaled by its parents). Physics uses these too.
#pragma once

#include "core/Quat.h"
#include "core/Vec.h"

namespace jr {

struct ObjectRecord;

struct WorldPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::one();  // product of the scales up the chain
};

WorldPose worldPoseOf(const ObjectRecord& record);
Vec3 worldPositionOf(const ObjectRecord& record);
Quat worldRotationOf(const ObjectRecord& record);
Vec3 lossyScaleOf(const ObjectRecord& record);
/// A point in the record's local space, in world space.
Vec3 pointToWorldOf(const ObjectRecord& record, Vec3 local);
Vec3 pointToLocalOf(const ObjectRecord& record, Vec3 world);

/// Sets the record's local pose so that its world position and rotation become these; the
/// world scale is matched as far as the parent's scale allows. Does not mark the pose changed.
void setWorldPose(ObjectRecord& record, const WorldPose& pose);
void setWorldPosition(ObjectRecord& record, Vec3 position);
void setWorldRotation(ObjectRecord& record, Quat rotation);

}  // namespace jr
