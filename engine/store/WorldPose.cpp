// WorldPose: composition of local poses up the hierarchy.
#include "engine/store/WorldPose.h"

#include "engine/store/ObjectRecord.h"

namespace jr {
namespace {

// Converts between local and world poses by walking the parent chain on each call, with nothing
// cached. The setters bring a world value into the parent's space and write only the record's
// local fields, so its children move along with it.
float safeInverse(float v) { return v > 1e-12f || v < -1e-12f ? 1.0f / v : 0.0f; }
// An axis with a scale of about zero gives 0 instead of infinity: (6, 4, 5) over (2, 0, 1) is (3,
// 0, 5).
Vec3 inverseScaled(Vec3 v, Vec3 s) {
  return {v.x * safeInverse(s.x), v.y * safeInverse(s.y), v.z * safeInverse(s.z)};
}

}  // namespace

// Scale applies before rotation, then the parent's position: local (1, 0, 0) under an unrotated
// parent at (10, 0, 0) with scale 2 lands at (12, 0, 0).
WorldPose worldPoseOf(const ObjectRecord& record) {
  if (!record.parent) return {record.localPosition, record.localRotation, record.localScale};
  WorldPose p = worldPoseOf(*record.parent);
  WorldPose out;
  out.position = p.position + p.rotation.rotate(scaled(p.scale, record.localPosition));
  out.rotation = p.rotation * record.localRotation;
  out.scale = scaled(p.scale, record.localScale);
  return out;
}

Vec3 worldPositionOf(const ObjectRecord& record) { return worldPoseOf(record).position; }

Quat worldRotationOf(const ObjectRecord& record) {
  Quat q = record.localRotation;
  // Each ancestor multiplies from the left, because quaternion products depend on order.
  for (const ObjectRecord* p = record.parent; p; p = p->parent) q = p->localRotation * q;
  return q;
}

Vec3 lossyScaleOf(const ObjectRecord& record) {
  Vec3 s = record.localScale;
  for (const ObjectRecord* p = record.parent; p; p = p->parent) s = scaled(p->localScale, s);
  return s;
}

Vec3 pointToWorldOf(const ObjectRecord& record, Vec3 local) {
  WorldPose p = worldPoseOf(record);
  return p.position + p.rotation.rotate(scaled(p.scale, local));
}

Vec3 pointToLocalOf(const ObjectRecord& record, Vec3 world) {
  WorldPose p = worldPoseOf(record);
  return inverseScaled(p.rotation.inverse().rotate(world - p.position), p.scale);
}

void setWorldPose(ObjectRecord& record, const WorldPose& pose) {
  setWorldPosition(record, pose.position);
  setWorldRotation(record, pose.rotation);
  // World scale 2 under a parent of scale 4 stores 0.5; an axis the parent flattens to zero stores
  // 0.
  record.localScale =
      record.parent ? inverseScaled(pose.scale, lossyScaleOf(*record.parent)) : pose.scale;
}

void setWorldPosition(ObjectRecord& record, Vec3 position) {
  record.localPosition = record.parent ? pointToLocalOf(*record.parent, position) : position;
}

void setWorldRotation(ObjectRecord& record, Quat rotation) {
  // Normalizing keeps rounding errors from building up over repeated sets; a root stores the
  // rotation as given.
  record.localRotation = record.parent
                             ? (worldRotationOf(*record.parent).inverse() * rotation).normalized()
                             : rotation;
}

}  // namespace jr
