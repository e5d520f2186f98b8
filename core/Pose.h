// A scene object's placement: world and local position, rotation and scale, axes,
// point and direction conversion, look-at.
#pragma once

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

  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  Vec3 localPosition() const;
  void setLocalPosition(Vec3 local);
  Quat rotation() const;  // world
  void setRotation(Quat world);
  Quat localRotation() const;
  void setLocalRotation(Quat local);
  /// World Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);
  Vec3 localScale() const;
  void setLocalScale(Vec3 scale);
  /// The product of the scales up the hierarchy (exact for unrotated children).
  Vec3 lossyScale() const;
  void setPositionAndRotation(Vec3 position, Quat rotation);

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
  ObjectRef ref_;
};

}  // namespace jr
