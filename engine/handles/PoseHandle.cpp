// Pose: the handle's functions that compose poses up the hierarchy; the inline ones in
// core/Pose.h read and write a root's local pose in place.
#include "core/Pose.h"

#include "core/SceneObject.h"
#include "engine/store/ObjectRecord.h"
#include "engine/store/WorldPose.h"

namespace jr {

// Composes poses through the parent chain and flags what a move affects. The Euler, axis,
// direction, rotate and translate calls build on position(), rotation() and their setters, while
// points and scale go through the live record and fall back to the given point or a scale of one
// when the object is gone. markChildrenMoved flags every descendant but not the object itself.
void Pose::markChildrenMoved(ObjectRecordHead& h) {
  for (ObjectRecord* child : h.children) {
    child->poseChangedOutsidePhysics = true;
    if (!child->children.empty()) markChildrenMoved(*child);
  }
}

SceneObject Pose::object() const { return SceneObject(ref_); }
Pose Pose::parent() const {
  ObjectRecord* r = liveRecord(ref_);
  return r && r->parent ? Pose(r->parent->ref()) : Pose();
}

// The record is dereferenced directly, so the caller must already know that the object is live.
Vec3 Pose::positionBelowParent() const { return worldPositionOf(*ref_.record()); }
void Pose::setPositionBelowParent(Vec3 world) { setWorldPosition(*ref_.record(), world); }
Quat Pose::rotationBelowParent() const { return worldRotationOf(*ref_.record()); }
void Pose::setRotationBelowParent(Quat world) { setWorldRotation(*ref_.record(), world); }

Vec3 Pose::eulerAngles() const { return rotation().euler(); }
void Pose::setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
Vec3 Pose::localEulerAngles() const { return localRotation().euler(); }
void Pose::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEuler(degrees)); }
Vec3 Pose::lossyScale() const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? lossyScaleOf(*r) : Vec3::one();
}
Vec3 Pose::forward() const { return rotation().rotate(Vec3::forward()); }
Vec3 Pose::right() const { return rotation().rotate(Vec3::right()); }
Vec3 Pose::up() const { return rotation().rotate(Vec3::up()); }

Vec3 Pose::pointToWorld(Vec3 local) const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? pointToWorldOf(*r, local) : local;
}
Vec3 Pose::pointToLocal(Vec3 world) const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? pointToLocalOf(*r, world) : world;
}
Vec3 Pose::directionToWorld(Vec3 local) const { return rotation().rotate(local); }
// Only the rotation is undone, so neither position nor scale changes the vector.
Vec3 Pose::directionToLocal(Vec3 world) const { return rotation().inverse().rotate(world); }

void Pose::lookAt(Vec3 target, Vec3 up) {
  Vec3 direction = target - position();
  // A squared length under 1e-12 puts the target within a millionth of a unit, too close to give a
  // direction, so the rotation stays as it is.
  if (direction.squaredLength() < 1e-12f) return;
  setRotation(Quat::lookRotation(direction, up));
}

void Pose::rotate(Vec3 eulerDegrees, bool inWorldSpace) {
  Quat turn = Quat::fromEuler(eulerDegrees);
  // The order of the product picks the axes: a turn on the left acts about the world's axes, one
  // on the right about the object's own.
  if (inWorldSpace)
    setRotation(turn * rotation());
  else
    setLocalRotation(localRotation() * turn);
}

void Pose::translate(Vec3 delta, bool inWorldSpace) {
  // A local delta is turned but not scaled, so one of length 2 moves the object two world units
  // whatever its scale.
  setPosition(position() + (inWorldSpace ? delta : rotation().rotate(delta)));
}

}  // namespace jr
