// Pose: the handle's functions over the record's local pose; every write marks the object and
// its descendants as moved, so that physics teleports their bodies.
#include "core/Pose.h"

#include "core/SceneObject.h"
#include "engine/world/EngineWorldImpl.h"
#include "engine/world/WorldPose.h"

namespace jr {
namespace {

void moved(ObjectRecord& r) {
  r.poseChangedOutsidePhysics = true;
  for (ObjectRecord* child : r.children) moved(*child);
}

}  // namespace

SceneObject Pose::object() const { return SceneObject(ref_); }
Pose Pose::parent() const {
  ObjectRecord* r = liveRecord(ref_);
  return r && r->parent ? Pose(r->parent->ref()) : Pose();
}

Vec3 Pose::position() const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? worldPositionOf(*r) : Vec3{};
}
void Pose::setPosition(Vec3 world) {
  if (ObjectRecord* r = liveRecord(ref_)) {
    setWorldPosition(*r, world);
    moved(*r);
  }
}
Vec3 Pose::localPosition() const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? r->localPosition : Vec3{};
}
void Pose::setLocalPosition(Vec3 local) {
  if (ObjectRecord* r = liveRecord(ref_)) {
    r->localPosition = local;
    moved(*r);
  }
}
Quat Pose::rotation() const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? worldRotationOf(*r) : Quat{};
}
void Pose::setRotation(Quat world) {
  if (ObjectRecord* r = liveRecord(ref_)) {
    setWorldRotation(*r, world.normalized());
    moved(*r);
  }
}
Quat Pose::localRotation() const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? r->localRotation : Quat{};
}
void Pose::setLocalRotation(Quat local) {
  if (ObjectRecord* r = liveRecord(ref_)) {
    r->localRotation = local.normalized();
    moved(*r);
  }
}
Vec3 Pose::eulerAngles() const { return rotation().euler(); }
void Pose::setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
Vec3 Pose::localEulerAngles() const { return localRotation().euler(); }
void Pose::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEuler(degrees)); }
Vec3 Pose::localScale() const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? r->localScale : Vec3::one();
}
void Pose::setLocalScale(Vec3 scale) {
  if (ObjectRecord* r = liveRecord(ref_)) {
    r->localScale = scale;
    moved(*r);
  }
}
Vec3 Pose::lossyScale() const {
  ObjectRecord* r = liveRecord(ref_);
  return r ? lossyScaleOf(*r) : Vec3::one();
}
void Pose::setPositionAndRotation(Vec3 position, Quat rotation) {
  if (ObjectRecord* r = liveRecord(ref_)) {
    setWorldPosition(*r, position);
    setWorldRotation(*r, rotation.normalized());
    moved(*r);
  }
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
Vec3 Pose::directionToLocal(Vec3 world) const { return rotation().inverse().rotate(world); }

void Pose::lookAt(Vec3 target, Vec3 up) {
  Vec3 direction = target - position();
  if (direction.squaredLength() < 1e-12f) return;
  setRotation(Quat::lookRotation(direction, up));
}

void Pose::rotate(Vec3 eulerDegrees, bool inWorldSpace) {
  Quat turn = Quat::fromEuler(eulerDegrees);
  if (inWorldSpace)
    setRotation(turn * rotation());
  else
    setLocalRotation(localRotation() * turn);
}

void Pose::translate(Vec3 delta, bool inWorldSpace) {
  setPosition(position() + (inWorldSpace ? delta : rotation().rotate(delta)));
}

}  // namespace jr
