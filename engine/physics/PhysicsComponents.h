// The physics components an ObjectRecord owns: a rigid body, its colliders and a suspension
// wheel. They hold the settings that scene data and scripts give; while the object is active
// the simulated state lives in a runtime that the PhysicsWorld owns.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/PhysicsBody.h"
#include "core/SuspensionWheel.h"
#include "core/Vec.h"
#include "engine/store/ObjectRecord.h"

namespace jr {

struct BodyRuntime;
struct ColliderRuntime;
struct WheelRuntime;

struct BodyComponent {
  float mass = 1;             // kg
  float drag = 0;             // 1/s: v *= 1 / (1 + drag * step) each step
  float angularDrag = 0.05f;  // 1/s, the same rule for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;
  bool interpolate = false;  // for the front end only
  /// In body coordinates; when not set, the volume centroid of the body's colliders.
  Vec3 centerOfMass;
  bool centerOfMassSet = false;
  FrozenRotation freezeRotation;
  float maxAngularVelocity = 7;  // rad/s

  // Kept here while the body is not simulated; the runtime holds them while it is.
  Vec3 velocity;         // m/s
  Vec3 angularVelocity;  // rad/s, world
  Vec3 pendingForce;     // N, world, applied at the next step
  Vec3 pendingTorque;    // N·m, world

  BodyRuntime* runtime = nullptr;

  BodyComponent() = default;
  BodyComponent(const BodyComponent& other);  // settings only, never the runtime
  BodyComponent& operator=(const BodyComponent&) = delete;
  ~BodyComponent();
};

struct ColliderComponent {
  enum class Shape { Box, Sphere, Capsule, Mesh, Plane, HeightField };
  Shape shape = Shape::Box;
  Vec3 center;                 // in the object's local space
  Vec3 size = Vec3::one();     // box: full extents; height field: x and z extents, y height scale
  float radius = 0.5f;         // sphere, capsule
  float height = 2;            // capsule, end to end
  int direction = 1;           // capsule axis: 0 x, 1 y, 2 z
  std::vector<Vec3> vertices;  // mesh
  std::vector<std::uint32_t> triangles;  // mesh: three vertex indexes per triangle
  std::vector<float> heights;            // height field, row by row along z
  int heightColumns = 0;                 // samples along x
  int heightRows = 0;                    // samples along z
  bool isTrigger = false;
  bool enabled = true;

  ColliderRuntime* runtime = nullptr;

  ColliderComponent() = default;
  ColliderComponent(const ColliderComponent& other);
  ColliderComponent& operator=(const ColliderComponent&) = delete;
  ~ColliderComponent();
};

struct WheelComponent {
  float radius = 0.5f;              // m
  float mass = 20;                  // kg, gives the spin inertia mass × radius² / 2
  float suspensionDistance = 0.3f;  // m of travel below the wheel centre
  SuspensionSpring spring;
  Vec3 center;  // wheel centre, in the wheel object's local space
  FrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  FrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  /// Where the tyre forces act: metres along the suspension from the wheel centre, up
  /// positive; when not set, at the ground contact (radius below the centre).
  float tyreForceHeight = 0;
  bool tyreForceHeightSet = false;

  float motorTorque = 0;  // N·m
  float brakeTorque = 0;  // N·m
  float steerAngle = 0;   // degrees

  WheelRuntime* runtime = nullptr;

  WheelComponent() = default;
  WheelComponent(const WheelComponent& other);
  WheelComponent& operator=(const WheelComponent&) = delete;
  ~WheelComponent();
};

/// A component for a record, released by physics when the record lets it go; one still
/// simulated takes its runtime out of the physics world as it goes.
template <class T, class... Args>
PhysicsOwned<T> makePhysicsComponent(Args&&... args) {
  return PhysicsOwned<T>(new T(std::forward<Args>(args)...), {[](T* c) { delete c; }});
}

}  // namespace jr
