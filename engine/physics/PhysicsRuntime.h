// The simulated side of the physics components while their objects are active: the Bullet
// objects behind a body, a collider and a wheel, and the bookkeeping that ties them to the
// object records. Owned by PhysicsWorld; a component points at its runtime and back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "core/Collider.h"
#include "core/Layers.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"

namespace jr {

struct ObjectRecord;
struct BodyRuntime;
struct ColliderRuntime;

/// What a Bullet collision object stands for; stored as its user pointer.
struct ObjectSide {
  enum class Kind { Body, Static, Trigger };
  Kind kind = Kind::Static;
  std::uint32_t id = 0;                 // unique for the runtime's life; keys event pairs
  BodyRuntime* body = nullptr;          // the body, or the body a trigger moves with
  ColliderRuntime* collider = nullptr;  // Static and Trigger kinds
  int layer = 0;                        // the layer its broadphase filter was set for

  bool isTrigger() const { return kind == Kind::Trigger; }
  bool moves() const { return body != nullptr; }
};

struct ColliderRuntime {
  PhysicsWorld::Impl* world = nullptr;
  ObjectRecord* record = nullptr;
  int index = 0;  // in record->colliders
  ColliderComponent* component = nullptr;

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  std::vector<btScalar> meshVertices;  // scaled copies that the mesh shape points into
  std::vector<int> meshIndices;
  btVector3 bakedScale{1, 1, 1};  // world scale the shape was built for
  float volume = 0;               // m³ of the scaled shape, for the mass split
  bool buildable = true;          // false when the shape could not be built

  BodyRuntime* owner = nullptr;  // the body it moves with, or null for a static collider
  int childIndex = -1;           // in the owner's compound (solid colliders)
  /// Shape placement: in the owner's centre-of-mass frame, or in the world when static.
  btTransform placement = btTransform::getIdentity();
  std::unique_ptr<btCollisionObject> object;  // static colliders and triggers
  ObjectSide side;
  bool inWorld = false;
  bool needsAttach = true;

  Collider handle() const;
};

struct WheelRuntime {
  PhysicsWorld::Impl* world = nullptr;
  ObjectRecord* record = nullptr;
  WheelComponent* component = nullptr;
  BodyRuntime* owner = nullptr;
  bool needsAttach = true;

  /// The wheel object's pose relative to the owner's object frame (no scale), and the wheel
  /// object's world scale along its up axis, which scales radius and travel.
  btTransform inBody = btTransform::getIdentity();
  btVector3 centerInBody{0, 0, 0};  // the wheel centre in the owner's object frame
  float scaleY = 1;
  LayerMask castLayers = kAllLayers;  // what the ground cast may hit: the wheel layer's row

  float spinSpeed = 0;  // rad/s, positive rolling forward
  float spinAngle = 0;  // rad, for the visible wheel

  // The ground contact of the last step.
  bool grounded = false;
  btVector3 point{0, 0, 0}, normal{0, 1, 0}, forward{0, 0, 1}, sideways{1, 0, 0};
  float suspensionForce = 0;  // N
  float forwardSlip = 0;      // m/s, rolling speed minus ground speed
  float sidewaysSlip = 0;     // m/s, ground speed along the wheel's right axis
  float compression = 0;      // m from full extension
  btVector3 suspensionImpulse{0, 0, 0};
  Collider groundCollider;

  // Impulses of the last step (N·s), where the next step's solve starts from.
  float forwardImpulse = 0;
  float sidewaysImpulse = 0;
  float brakeImpulse = 0;
};

struct BodyRuntime {
  PhysicsWorld::Impl* world = nullptr;
  ObjectRecord* record = nullptr;
  BodyComponent* component = nullptr;

  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRuntime*> solids;    // in compound child order
  std::vector<ColliderRuntime*> triggers;  // trigger colliders that move with the body
  std::vector<WheelRuntime*> wheels;
  ObjectSide side;

  btVector3 centerOfMass{0, 0, 0};  // in the object's frame, metres
  btVector3 bakedScale{1, 1, 1};
  btVector3 localInertia{1, 1, 1};  // principal moments of inertia, kg·m²
  btVector3 velocityBeforeStep{0, 0, 0};
  bool inWorld = false;
  bool structureDirty = true;

  bool hasMoveTarget = false;
  btVector3 targetPosition{0, 0, 0};  // object origin, world
  bool hasRotationTarget = false;
  btQuaternion targetRotation = btQuaternion::getIdentity();

  /// The object's world pose from the body's centre-of-mass transform.
  btTransform objectTransform() const {
    return body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -centerOfMass);
  }
};

}  // namespace jr
