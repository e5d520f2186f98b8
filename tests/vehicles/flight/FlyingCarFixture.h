// A small world around one flying car: ground, a camera tagged "MainCamera" and a car on four
// wheels carrying the drive and flight controllers, their input scripts, the self-righting and
// the engine sound. The mode scripts are not in it: tests name the car and set the shared
// flags themselves, or let groundProbe() stand in for the ground flag.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"
#include "vehicles/flight/AeroplaneController.h"
#include "vehicles/flight/CarAudio.h"
#include "vehicles/flight/CarController.h"
#include "vehicles/flight/CarSelfRighting.h"
#include "vehicles/flight/CarUserControl.h"
#include "vehicles/flight/Wheel.h"

namespace jr::test {

struct FlyingCarScene {
  std::string carName = "_Car";
  Vec3 carPosition{0, 0.25f, 0};
  Vec3 carRotation{0, 0, 0};  // Euler degrees
  Vec3 cameraPosition{0, 3, -10};
  bool withCamera = true;
  bool gravity = true;
  bool rearPowered = true;           // the rear wheels are driven
  bool frontPowered = false;         // the front wheels are driven
  Json controller = Json::object();  // CarController fields over the defaults below
  Json aeroplane = Json::object();   // AeroplaneController fields
  Json righting = Json::object();    // CarSelfRighting fields
  Json audio = Json::object();       // CarAudio fields
  Json wheel = Json::object();       // Wheel fields of all four wheels
  float throttle = 1;                // AeroplaneUserControl2Axis.speed
  bool withTrailTemplate = false;    // a "SkidTrail" template the wheels may name
  float spring = 35000;              // N/m of each suspension
};

class FlyingCarFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Builds the world and runs a zero-length frame: every script has done its set-up and no
  /// physics step has run.
  void load(const FlyingCarScene& scene = {});
  static Json sceneJson(const FlyingCarScene& scene);

  EngineWorld& world() { return *world_; }
  SceneObject carObject() { return car_; }
  PhysicsBody body() { return carObject().body(); }
  CarController& drive() { return *carObject().script<CarController>(); }
  CarUserControl& pedals() { return *carObject().script<CarUserControl>(); }
  AeroplaneController& flight() { return *carObject().script<AeroplaneController>(); }
  CarSelfRighting& righting() { return *carObject().script<CarSelfRighting>(); }
  CarAudio& audio() { return *carObject().script<CarAudio>(); }
  SceneObject wheelObject(const char* name) { return car_.findChild(std::string("Wheel") + name); }
  Wheel& wheel(const char* name) { return *wheelObject(name).script<Wheel>(); }

  /// One script moment alone, with the clock inside a physics step (0.02 s).
  template <class F>
  void inPhysicsStep(F&& f) {
    world_->clock().setInPhysicsStep(true);
    f();
    world_->clock().setInPhysicsStep(false);
  }
  /// Begins a frame of `seconds` on the clock without running it, for frame moments alone.
  void beginFrame(float seconds) { world_->clock().beginFrame(seconds); }

  /// Stands in for the ground probe of the mode scripts: a ray down from the car's origin,
  /// `groundRay_` long.
  void groundProbe();
  /// Real frames with the ground flag kept up to date before each.
  void runFrames(int count);
  /// Moves the body at `metresPerSecond` along its forward axis.
  void setForwardVelocity(float metresPerSecond);

  std::unique_ptr<EngineWorld> world_;
  SceneObject car_;
  float groundRay_ = 0.4f;
};

}  // namespace jr::test
