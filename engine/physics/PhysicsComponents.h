// The physics components an ObjectRecord owns: a rigid body, its colliders and a suspension
// wheel. They hold the scene data's settings; the Bullet objects behind them live in
// PhysicsWorld.
#pragma once

#include <memory>
#include <vector>

#include "core/PhysicsBody.h"
#include "core/SuspensionWheel.h"
#include "core/Vec.h"

namespace jr {

struct BodyComponent {
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool interpolate = false;
  Vec3 centerOfMass;
  FrozenRotation freezeRotation;
  float maxAngularVelocity = 7;
};

struct ColliderComponent {
  enum class Shape { Box, Sphere, Capsule, Mesh, Plane, HeightField };
  Shape shape = Shape::Box;
  Vec3 size = Vec3::one();
  Vec3 center;
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
  bool isTrigger = false;
  bool enabled = true;
};

struct WheelComponent {
  float radius = 0.5f;
  float mass = 20;
};

}  // namespace jr
