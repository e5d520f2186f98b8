// Closest-hit ray casts that filter by collider layer, trigger flag and skipped body.
#include "engine/physics/GroundCaster.h"

#include "engine/physics/PhysicsRuntime.h"
#include "engine/store/ObjectRecord.h"

namespace jr {

namespace {

// Finds the nearest collider a segment hits, either through the whole Bullet world in cast(), or
// among objects that gather() picked beforehand for castAmong(). Skipped bodies and triggers are
// rejected per collision object, while layers are tested per hit, because the colliders in one
// compound may sit on different layers. Both casts collect into a FilteredClosestCallback, and
// takeHit() turns that into the caller's CastHit. castAmong() does not repeat the trigger and skip
// tests, so its list has to come from a gather() with the wanted settings.
bool wanted(const btCollisionObject* object, bool hitTriggers, const BodyRuntime* skip) {
  auto* side = static_cast<const ObjectSide*>(object->getUserPointer());
  if (!side) return false;
  // For a trigger, `body` is the body it moves with, so skipping a vehicle leaves out its triggers
  // as well as its solid colliders.
  if (skip && side->body == skip) return false;
  if (side->isTrigger() && !hitTriggers) return false;
  return true;
}

// Keeps the nearest accepted hit. Bullet compares later candidates with m_closestHitFraction, so
// that value may shrink only when a hit passes the layer test; otherwise a filtered collider would
// hide the ones behind it.
struct FilteredClosestCallback : btCollisionWorld::RayResultCallback {
  LayerMask layers = kAllLayers;
  bool hitTriggers = true;
  const BodyRuntime* skip = nullptr;
  const ColliderRuntime* collider = nullptr;
  btVector3 normal{0, 1, 0};

  // Replaces Bullet's own group and mask test, so broadphase filters have no say in a cast.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return wanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), hitTriggers, skip);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override {
    // For a compound, Bullet passes the child index in m_triangleIndex. Without shape info, -1
    // lets colliderOf() fall back to the body's first solid.
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderRuntime* hitCollider = GroundCaster::colliderOf(result.m_collisionObject, child);
    if (!hitCollider || !(layerBit(hitCollider->record->layer) & layers))
      return m_closestHitFraction;  // filtered out: keep looking for something closer
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    collider = hitCollider;
    // Bullet may give the normal in the object's space; the basis alone rotates it into the world,
    // since a direction must not be translated.
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }
};

/// The closest hit of a finished cast as the wheel reads it; false without one.
bool takeHit(FilteredClosestCallback& callback, const btVector3& from, const btVector3& to,
             CastHit& hit) {
  // On a miss `hit` keeps whatever the caller had in it.
  if (!callback.hasHit()) return false;
  hit.fraction = callback.m_closestHitFraction;
  // From y = 2 to y = -2 with fraction 0.25, the point is at y = 1.
  hit.point = from.lerp(to, hit.fraction);
  hit.normal = callback.normal.safeNormalize();
  hit.collider = callback.collider;
  const btRigidBody* body = btRigidBody::upcast(callback.m_collisionObject);
  // Kinematic bodies count as ground bodies too, since isStaticObject() is true only for the
  // static flag.
  hit.groundBody = body && !body->isStaticObject() ? const_cast<btRigidBody*>(body) : nullptr;
  return true;
}

struct GatherCallback : btBroadphaseAabbCallback {
  bool hitTriggers = false;
  const BodyRuntime* skip = nullptr;
  std::vector<const btCollisionObject*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (wanted(object, hitTriggers, skip)) out->push_back(object);
    // Returning true keeps the broadphase query going.
    return true;
  }
};

// Touching faces count as meeting, so the flat box of an axis-aligned ray still works.
bool boxesMeet(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin,
               const btVector3& bMax) {
  return aMin.x() <= bMax.x() && bMin.x() <= aMax.x() && aMin.y() <= bMax.y() &&
         bMin.y() <= aMax.y() && aMin.z() <= bMax.z() && bMin.z() <= aMax.z();
}

}  // namespace

const ColliderRuntime* GroundCaster::colliderOf(const btCollisionObject* object, int childIndex) {
  auto* side = static_cast<const ObjectSide*>(object->getUserPointer());
  if (!side) return nullptr;
  // Static colliders and triggers have one collider per object, so the index, which may be a
  // triangle number of a mesh, is ignored for them.
  if (side->kind != ObjectSide::Kind::Body) return side->collider;
  const auto& solids = side->body->solids;
  if (solids.empty()) return nullptr;
  if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) return solids.front();
  // Valid because `solids` is kept in compound child order; a mismatch would name the wrong
  // collider.
  return solids[childIndex];
}

bool GroundCaster::cast(const btVector3& from, const btVector3& to, LayerMask layers,
                        bool hitTriggers, const BodyRuntime* skip, CastHit& hit) const {
  FilteredClosestCallback callback;
  callback.layers = layers;
  callback.hitTriggers = hitTriggers;
  callback.skip = skip;
  world_.rayTest(from, to, callback);
  return takeHit(callback, from, to, hit);
}

void GroundCaster::gather(const btVector3& boxMin, const btVector3& boxMax, bool hitTriggers,
                          const BodyRuntime* skip,
                          std::vector<const btCollisionObject*>& out) const {
  // Earlier results are dropped, but the vector keeps its capacity for the next query.
  out.clear();
  GatherCallback callback;
  callback.hitTriggers = hitTriggers;
  callback.skip = skip;
  callback.out = &out;
  world_.getBroadphase()->aabbTest(boxMin, boxMax, callback);
}

bool GroundCaster::castAmong(const std::vector<const btCollisionObject*>& objects,
                             const btVector3& from, const btVector3& to, LayerMask layers,
                             CastHit& hit) const {
  btVector3 rayMin = from, rayMax = from;
  rayMin.setMin(to);
  rayMax.setMax(to);
  FilteredClosestCallback callback;
  callback.layers = layers;
  const btTransform fromPose(btMatrix3x3::getIdentity(), from);
  const btTransform toPose(btMatrix3x3::getIdentity(), to);
  for (const btCollisionObject* object : objects) {
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    // Cheap rejection against the bounds stored in the broadphase; an object without a proxy goes
    // straight to the exact test.
    if (proxy && !boxesMeet(rayMin, rayMax, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() != STATIC_PLANE_PROXYTYPE) {
      btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(object),
                                      shape, object->getWorldTransform(), callback);
      continue;
    }
    // A plane directly: the crossing of the segment, facing the start, as Bullet reports it.
    const auto* plane = static_cast<const btStaticPlaneShape*>(shape);
    const btTransform& pose = object->getWorldTransform();
    btVector3 normal = pose.getBasis() * plane->getPlaneNormal();
    btScalar offset = normal.dot(pose(plane->getPlaneNormal() * plane->getPlaneConstant()));
    // Signed distances of both ends from the plane. From y = 3 to y = -1 over a plane at y = 0, a
    // = 3 and b = -1, so the fraction is 3 / 4.
    btScalar a = normal.dot(from) - offset;
    btScalar b = normal.dot(to) - offset;
    // Both ends on one side, or an end exactly on the plane, give no hit; this also keeps a - b
    // from being zero below.
    if (a * b >= 0) continue;
    btScalar fraction = a / (a - b);
    if (fraction >= callback.m_closestHitFraction) continue;
    const ColliderRuntime* collider = colliderOf(object, -1);
    if (!collider || !(layerBit(collider->record->layer) & layers)) continue;
    // The fields addSingleResult() would set are filled by hand, so planes and other shapes
    // compete for the same closest hit.
    callback.m_closestHitFraction = fraction;
    callback.m_collisionObject = object;
    callback.collider = collider;
    callback.normal = a > 0 ? normal : -normal;
  }
  return takeHit(callback, from, to, hit);
}

}  // namespace jr
