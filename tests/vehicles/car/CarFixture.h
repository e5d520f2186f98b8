// A small test world around one road car: ground on "Road", the mode switch "GUIS", the
// camera "cam2", the five touch-control images and a car on four wheels. Tests set fields on
// the script and run its moments alone (the physics world standing still) or run real frames.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/Core.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelProbe.h"
#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"
#include "vehicles/car/CarControllerV2.h"

namespace jr::test {

struct CarScene {
  Json fields = Json::object();   // the car script's fields over the defaults below
  float guisHeight = 0;           // world y of "GUIS"
  Vec3 carPosition{0, 0.25f, 0};  // wheels just on the ground
  Vec3 carScale{1, 1, 1};
  Screen screen{};
  bool withWheels = true;             // the four physics wheels and the body
  bool withSceneObjects = true;       // "GUIS", "cam2" and the five touch-control images
  Json carChildren = Json::array();   // more children of the car
  Json extraObjects = Json::array();  // more objects at the top of the scene
  bool withSmokeTemplate = false;     // a "WheelSlip" template the scene may name
  bool namedLayers = true;            // layers 8, 9, 10 are "CarCollider", "Wheel", "Road"
};

/// Vectors equal within `tolerance` in every component.
inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  if (std::fabs(actual.x - expected.x) <= tolerance &&
      std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
         << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class CarFixture : public ::testing::Test {
 protected:
  // Scene text uses the numbers, so that a test can leave the names undefined.
  static constexpr int kCarColliderLayer = 8;
  static constexpr int kWheelLayer = 9;
  static constexpr int kRoadLayer = 10;

  /// Builds the world and runs a zero-length frame, so the car has done its set-up and no
  /// physics step has run.
  void load(const CarScene& scene = {});
  static Json sceneJson(const CarScene& scene);

  EngineWorld& world() { return *world_; }
  CarControllerV2& car() { return *car_; }
  SceneObject carObject() { return world_->findByPath("/Car"); }
  SuspensionWheel wheel(const char* name) {
    return world_->findByPath(std::string("/Car/") + name).wheel();
  }
  Pose mesh(const char* name) { return world_->findByPath(std::string("/Car/Mesh") + name).pose(); }

  /// The car's physics step alone, with the clock inside a physics step (0.03 s).
  void carPhysicsStep(int count = 1);
  /// The car's frame moment alone, after the clock began a frame of `seconds`.
  void carFrame(float seconds = 1.0f / 60);
  /// A GUI pass with only the car drawing; returns its commands.
  const std::vector<GuiCommand>& guiPass();

  /// Sets what a wheel reports until the next physics step.
  void setRpm(const char* name, float rpm) { ASSERT_TRUE(WheelProbe::setRpm(wheel(name), rpm)); }
  void setSlip(const char* name, float sideways, float forward);
  /// Moves the car's body at `metresPerSecond` along its forward axis (Speed is 3 × that).
  void setForwardVelocity(float metresPerSecond);

  std::unique_ptr<EngineWorld> world_;
  CarControllerV2* car_ = nullptr;
};

}  // namespace jr::test
