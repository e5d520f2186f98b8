// Ray casts against the Bullet world with the engine's rules: layer masks per collider,
// triggers on request, and one body (with everything that moves with it) left out, which is
// how a wheel's ground cast skips its own vehicle.
#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "core/Collider.h"
#include "core/Layers.h"

namespace jr {

struct BodyRuntime;
struct ColliderRuntime;

struct CastHit {
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 1, 0};
  float fraction = 1;  // of the cast segment
  const ColliderRuntime* collider = nullptr;
  btRigidBody* groundBody = nullptr;  // the body hit, when it is a dynamic or kinematic one
};

class GroundCaster {
 public:
  explicit GroundCaster(btCollisionWorld& world) : world_(world) {}

  /// Closest hit on the segment from `from` to `to`; false when nothing is hit.
  bool cast(const btVector3& from, const btVector3& to, LayerMask layers, bool hitTriggers,
            const BodyRuntime* skip, CastHit& hit) const;

  /// For several casts in one region (a vehicle's wheels): the collision objects whose bounds
  /// meet the box, by the same rules as cast(), from one broadphase query.
  void gather(const btVector3& boxMin, const btVector3& boxMax, bool hitTriggers,
              const BodyRuntime* skip, std::vector<const btCollisionObject*>& out) const;
  /// Closest hit on the segment among gathered objects, the same hit cast() finds when the
  /// segment lies in the gathered box.
  bool castAmong(const std::vector<const btCollisionObject*>& objects, const btVector3& from,
                 const btVector3& to, LayerMask layers, CastHit& hit) const;

  /// The collider behind a collision object and, for a compound body, its child index.
  static const ColliderRuntime* colliderOf(const btCollisionObject* object, int childIndex);

 private:
  btCollisionWorld& world_;
};

}  // namespace jr
