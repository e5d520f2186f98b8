// Closest-hit ray casts that filter by collider layer, trigger flag and skipped body.
#include "engine/physics/GroundCaster.h"

#include "engine/physics/PhysicsRuntime.h"
#include "engine/world/ObjectRecord.h"

namespace jr {

namespace {

struct FilteredClosestCallback : btCollisionWorld::RayResultCallback {
  LayerMask layers = kAllLayers;
  bool hitTriggers = true;
  const BodyRuntime* skip = nullptr;
  const ColliderRuntime* collider = nullptr;
  btVector3 normal{0, 1, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* side = static_cast<const ObjectSide*>(object->getUserPointer());
    if (!side) return false;
    if (skip && side->body == skip) return false;
    if (side->isTrigger() && !hitTriggers) return false;
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override {
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderRuntime* hitCollider = GroundCaster::colliderOf(result.m_collisionObject, child);
    if (!hitCollider || !(layerBit(hitCollider->record->layer) & layers))
      return m_closestHitFraction;  // filtered out: keep looking for something closer
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    collider = hitCollider;
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }
};

}  // namespace

const ColliderRuntime* GroundCaster::colliderOf(const btCollisionObject* object, int childIndex) {
  auto* side = static_cast<const ObjectSide*>(object->getUserPointer());
  if (!side) return nullptr;
  if (side->kind != ObjectSide::Kind::Body) return side->collider;
  const auto& solids = side->body->solids;
  if (solids.empty()) return nullptr;
  if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) return solids.front();
  return solids[childIndex];
}

bool GroundCaster::cast(const btVector3& from, const btVector3& to, LayerMask layers,
                        bool hitTriggers, const BodyRuntime* skip, CastHit& hit) const {
  FilteredClosestCallback callback;
  callback.layers = layers;
  callback.hitTriggers = hitTriggers;
  callback.skip = skip;
  world_.rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  hit.fraction = callback.m_closestHitFraction;
  hit.point = from.lerp(to, hit.fraction);
  hit.normal = callback.normal.safeNormalize();
  hit.collider = callback.collider;
  const btRigidBody* body = btRigidBody::upcast(callback.m_collisionObject);
  hit.groundBody = body && !body->isStaticObject() ? const_cast<btRigidBody*>(body) : nullptr;
  return true;
}

}  // namespace jr
