// A collider of a scene object: what ray casts, contacts and triggers report.
#pragma once

#include <vector>

#include "core/ObjectRef.h"
#include "core/Vec.h"

namespace jr {

class SceneObject;
class PhysicsBody;

class Collider {
 public:
  constexpr Collider() = default;
  constexpr Collider(ObjectRef ref, int index) : ref_(ref), index_(index) {}
  explicit operator bool() const;
  ObjectRef ref() const { return ref_; }
  bool operator==(const Collider& o) const { return ref_ == o.ref_ && index_ == o.index_; }

  SceneObject object() const;
  /// The body the collider moves with (its own object's or a parent's), or a false handle.
  PhysicsBody attachedBody() const;
  bool isTrigger() const;
  bool enabled() const;
  void setEnabled(bool on);
  int index() const { return index_; }

 private:
  ObjectRef ref_;
  int index_ = 0;
};

/// One point of a contact between two solid colliders.
struct ContactPoint {
  Vec3 point;
  Vec3 normal;
  Collider ownCollider;    // the receiving script's side
  Collider otherCollider;
};

/// What a script's contact moment receives on first contact of two solid colliders.
struct ContactReport {
  std::vector<ContactPoint> points;
  Vec3 relativeVelocity;  // velocity of the other body relative to this one
  Collider otherCollider;
  ObjectRef otherObject;
};

}  // namespace jr
