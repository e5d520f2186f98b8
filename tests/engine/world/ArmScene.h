// A small hierarchy for placement tests: Base (at x 10, turned 90° about up, scaled 2) holds Arm
// (1 m in front of it), which holds Hand; Free stands alone 5 m up.
#pragma once

#include <gtest/gtest.h>

#include "engine/store/ObjectRecord.h"
#include "tests/support/TestSupport.h"

namespace jr::test {

class ArmScene : public ::testing::Test {
 protected:
  void SetUp() override {
    world = worldWithScene(R"({"objects": [
        {"name": "Base", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "children": [{"name": "Arm", "position": [0, 0, 1], "children": [{"name": "Hand"}]}]},
        {"name": "Free", "position": [0, 5, 0]}]})");
    base = world->find("Base");
    arm = world->find("Arm");
  }
  /// Whether the object's pose was written since the flags were last cleared.
  bool moved(const char* name) {
    return world->find(name).ref().record()->poseChangedOutsidePhysics;
  }
  void clearMoved() {
    for (const char* name : {"Base", "Arm", "Hand", "Free"})
      world->find(name).ref().record()->poseChangedOutsidePhysics = false;
  }

  std::unique_ptr<EngineWorld> world;
  SceneObject base, arm;
};

}  // namespace jr::test
