// A scene object's placement: world and local position, rotation and scale, axes,
// point and direction conversion, look-at.
#pragma once

#include "core/ObjectRecordHead.h"
#include "core/ObjectRef.h"
#include "core/Quat.h"
#include "core/Vec.h"

namespace jr {

class SceneObject;

class Pose {
 public:
  constexpr Pose() = default;
  constexpr explicit Pose(ObjectRef ref) : ref_(ref) {}
  explicit operator bool() const { return ref_.alive(); }
  bool operator==(const Pose& o) const { return ref_ == o.ref_; }
  SceneObject object() const;
  ObjectRef ref() const { return ref_; }

  // A root's world pose is its local pose: reads and writes of one go in place, inline.
  Vec3 position() const {  // world
    const ObjectRecordHead* h = live();
    if (!h) return {};
    return h->parent ? positionBelowParent() : h->localPosition;
  }
  void setPosition(Vec3 world) {
    ObjectRecordHead* h = live();
    if (!h) return;
    if (h->parent)
      setPositionBelowParent(world);
    else
      h->localPosition = world;
    moved(*h);
  }
  Vec3 localPosition() const {
    const ObjectRecordHead* h = live();
    return h ? h->localPosition : Vec3{};
  }
  void setLocalPosition(Vec3 local) {
    if (ObjectRecordHead* h = live()) {
      h->localPosition = local;
      moved(*h);
    }
  }
  Quat rotation() const {  // world
    const ObjectRecordHead* h = live();
    if (!h) return {};
    return h->parent ? rotationBelowParent() : h->localRotation;
  }
  void setRotation(Quat world) {
    ObjectRecordHead* h = live();
    if (!h) return;
    if (h->parent)
      setRotationBelowParent(world.normalized());
    else
      h->localRotation = world.normalized();
    moved(*h);
  }
  Quat localRotation() const {
    const ObjectRecordHead* h = live();
    return h ? h->localRotation : Quat{};
  }
  void setLocalRotation(Quat local) {
    if (ObjectRecordHead* h = live()) {
      h->localRotation = local.normalized();
      moved(*h);
    }
  }
  /// World Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);
  Vec3 localScale() const {
    const ObjectRecordHead* h = live();
    return h ? h->localScale : Vec3::one();
  }
  void setLocalScale(Vec3 scale) {
    if (ObjectRecordHead* h = live()) {
      h->localScale = scale;
      moved(*h);
    }
  }
  /// The product of the scales up the hierarchy (exact for unrotated children).
  Vec3 lossyScale() const;
  void setPositionAndRotation(Vec3 position, Quat rotation) {
    setPositionAndUnitRotation(position, rotation.normalized());
  }

  /// As setPositionAndRotation, for a rotation the caller keeps unit length itself (to float
  /// rounding): a mover turning every frame spares the normalisation.
  void setPositionAndUnitRotation(Vec3 position, Quat unitRotation) {
    ObjectRecordHead* h = live();
    if (!h) return;
    if (h->parent) {
      setPositionBelowParent(position);
      setRotationBelowParent(unitRotation);
    } else {
      h->localPosition = position;
      h->localRotation = unitRotation;
    }
    moved(*h);
  }

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;

  Vec3 pointToWorld(Vec3 local) const;
  Vec3 pointToLocal(Vec3 world) const;
  Vec3 directionToWorld(Vec3 local) const;  // rotation only
  Vec3 directionToLocal(Vec3 world) const;
  /// Turns the object so that its forward points at `target`.
  void lookAt(Vec3 target, Vec3 up = Vec3::up());
  void rotate(Vec3 eulerDegrees, bool inWorldSpace = false);
  void translate(Vec3 delta, bool inWorldSpace = false);

  Pose parent() const;

 private:
  ObjectRecordHead* live() const { return ref_.alive() ? ref_.head() : nullptr; }
  /// Marks the object moved, so that physics teleports its body; its descendants too.
  static void moved(ObjectRecordHead& h) {
    h.poseChangedOutsidePhysics = true;
    if (!h.children.empty()) markChildrenMoved(h);
  }
  // The engine's side, for objects under a parent.
  Vec3 positionBelowParent() const;
  void setPositionBelowParent(Vec3 world);
  Quat rotationBelowParent() const;
  void setRotationBelowParent(Quat world);
  static void markChildrenMoved(ObjectRecordHead& h);

  ObjectRef ref_;
};

}  // namespace jr
