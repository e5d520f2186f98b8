// The part of an object's record that core's handles read and write in place: liveness, the
// local pose and the hierarchy links. The engine's record derives from it and fills it; a
// script only reaches it through a handle.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Quat.h"
#include "core/Vec.h"

namespace jr {

struct ObjectRecord;  // the engine's record, which derives from this

struct ObjectRecordHead {
  std::vector<ObjectRecord*> children;
  // Local placement relative to the parent.
  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale = Vec3::one();
  std::uint32_t generation = 1;  // a reference holding another generation is to a gone object
  bool alive = false;
  /// Set whenever a script or the loader moves the object, so that physics teleports its body.
  bool poseChangedOutsidePhysics = true;
  ObjectRecord* parent = nullptr;  // last, beside the record's name: a child lookup reads both
};

}  // namespace jr
