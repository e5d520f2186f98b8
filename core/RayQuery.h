// Ray casts against the scene's colliders.
#pragma once

#include <limits>

#include "core/Collider.h"
#include "core/Layers.h"
#include "core/ObjectRef.h"
#include "core/Vec.h"

namespace jr {

struct RayHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider collider;
  ObjectRef object;
};

struct RayQuery {
  Vec3 origin;
  Vec3 direction;  // normalised by the cast
  float length = std::numeric_limits<float>::infinity();
  LayerMask layers = kAllLayers;
  bool hitTriggers = true;
  ObjectRef skipBody{};  // the colliders of this object's body are not hit (a vehicle's own)
};

}  // namespace jr
