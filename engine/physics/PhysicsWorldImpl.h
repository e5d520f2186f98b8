// The inside of PhysicsWorld: the Bullet world, the runtimes of active components, the layer
// matrix and the event pairs. The handles of core/ reach it through the runtimes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/GroundCaster.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelSolver.h"

namespace jr {

class ConsoleLog;

/// Bullet's world with one hook: angular speeds are capped after the solver and before the
/// poses are integrated, so a capped body never turns faster than its limit.
class CappedDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  PhysicsWorld::Impl* owner = nullptr;

 protected:
  void integrateTransforms(btScalar timeStep) override;
};

/// Which pairs of collision objects Bullet looks at: the layer matrix, and none that could
/// never matter (two static things, a body and its own triggers, two resting triggers).
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

/// A manifold whose two objects touch, under the key of their pair.
struct TouchingManifold {
  std::uint64_t key;
  int manifold;
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  // --- Lifecycle of runtimes (PhysicsWorldImpl.cpp) ---
  void sync();
  void forget(ObjectRecord& record);
  void createRuntimes(ObjectRecord& record);
  void destroyBody(BodyRuntime& body);
  void destroyCollider(ColliderRuntime& collider);
  void destroyWheel(WheelRuntime& wheel);
  void detach(ColliderRuntime& collider);
  void attach(ColliderRuntime& collider);
  void attach(WheelRuntime& wheel);
  void rebuild(BodyRuntime& body);
  void addBodyToWorld(BodyRuntime& body);
  void removeBodyFromWorld(BodyRuntime& body);
  void placeStatic(ColliderRuntime& collider);
  void placeWheel(WheelRuntime& wheel);
  void markSubtreeForAttach(ObjectRecord& record, bool isRoot);
  BodyRuntime* nearestBody(ObjectRecord* record) const;
  void setFilter(btCollisionObject& object, ObjectSide& side, int layer);
  void log(ObjectRecord* record, const std::string& text) const;

  // --- Each step (PhysicsStep.cpp) ---
  void syncPoses();
  /// Before Bullet's step: prepareBodies (forces, drag, kinematic targets), then stepWheels.
  void beforeStep(float dt);
  void prepareBodies(float dt);
  void stepWheels(float dt);
  void afterStep();
  void gatherEvents();
  void limitAngularVelocities();
  void moveTriggers(BodyRuntime& body);
  void applyGravity(BodyRuntime& body);

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  CappedDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  GroundCaster caster{world};
  WheelSolver wheelSolver;

  btVector3 gravity{0, -9.81f, 0};
  std::string layerNames[kLayerCount];
  LayerMask collideMask[kLayerCount];

  std::vector<std::unique_ptr<BodyRuntime>> bodies;
  std::vector<std::unique_ptr<ColliderRuntime>> colliders;
  std::vector<std::unique_ptr<WheelRuntime>> wheels;
  std::vector<ObjectRecord*> pending;  // activated, runtimes not built yet
  bool attachNeeded = false;
  std::uint32_t nextSideId = 1;

  std::vector<PhysicsEvent> events;
  std::vector<std::uint64_t> touching;        // pair keys touching after the last step, sorted
  std::vector<std::uint64_t> touchingBefore;  // the step before
  std::vector<TouchingManifold> touchScratch;
  std::vector<std::vector<ContactPoint>> spareContactPoints;  // emptied buffers of past events
};

}  // namespace jr
