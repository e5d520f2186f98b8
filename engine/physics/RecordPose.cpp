// World poses of object records from their local poses.
#include "engine/physics/RecordPose.h"

#include "engine/world/ObjectRecord.h"

namespace jr {

// Parents are composed before the record itself, so each level sees its parent's finished pose.
RecordPose RecordPose::of(const ObjectRecord& record) {
  RecordPose pose;
  pose.transform.setIdentity();
  // Composed from the root down; chains are a few levels deep.
  if (record.parent) pose = of(*record.parent);
  // The scale is still the parent's here: local position 2 under a parent scale of 3 lands 6 away.
  // The record's own scale joins only at the end, for its children.
  btVector3 local = toBt(record.localPosition) * pose.scale;
  btQuaternion rotation = toBt(record.localRotation).normalized();
  pose.transform = btTransform(pose.transform.getRotation() * rotation, pose.transform(local));
  pose.scale *= toBt(record.localScale);
  return pose;
}

void RecordPose::setWorld(ObjectRecord& record, const btTransform& world) {
  btVector3 position = world.getOrigin();
  btQuaternion rotation = world.getRotation();
  if (record.parent) {
    RecordPose parent = of(*record.parent);
    btVector3 local = parent.transform.invXform(position);
    // An axis with zero parent scale puts every child at the same place, so there is no local
    // value to recover; 0 avoids the division.
    for (int axis = 0; axis < 3; ++axis)
      local[axis] = parent.scale[axis] != 0 ? local[axis] / parent.scale[axis] : 0;
    position = local;
    rotation = parent.transform.getRotation().inverse() * rotation;
  }
  record.localPosition = toJr(position);
  record.localRotation = toJr(rotation.normalized());
}

}  // namespace jr
