// A small test world around one helicopter: its body in the air (or on a ground plane), the
// pivot and visual body children, the start marker "cube2", the tutorial objects and the
// low-engine indicator. Tests run the script's moments alone or run real frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"
#include "vehicles/flight/HeliController.h"

namespace jr::test {

struct HeliScene {
  Json fields = Json::object();  // the script's fields over the scene's defaults below
  Vec3 position{0, 10, 0};       // world placement of the helicopter
  Vec3 rotation{0, 0, 0};        // Euler degrees
  bool withGround = false;       // a ground plane at y = 0
  bool withMarker = true;        // the start marker "cube2"
};

class HeliFixture : public ::testing::Test {
 protected:
  /// Builds the world and runs a zero-length frame: set-up done, no physics step run.
  void load(const HeliScene& scene = {});
  static Json sceneJson(const HeliScene& scene);

  EngineWorld& world() { return *world_; }
  HeliController& heli() { return *heli_; }
  SceneObject heliObject() { return world_->findByPath("/Heli"); }
  SceneObject object(const char* path) { return world_->findByPath(path); }

  /// The script's physics step alone, with the clock inside a physics step.
  void heliPhysicsStep(int count = 1);
  /// The script's frame moment alone, after the clock began a frame of `seconds`.
  void heliFrame(float seconds = 1.0f / 60);
  /// Calls an operation by the name a button binds to.
  void press(const char* operation);

  std::unique_ptr<EngineWorld> world_;
  HeliController* heli_ = nullptr;
};

}  // namespace jr::test
