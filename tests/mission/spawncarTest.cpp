/*
 * Checks that a car touched by an explosion is replaced by a single wreck, and that triggers with
 * other tags do nothing.
 */
#include "mission/spawncar.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

std::unique_ptr<EngineWorld> yard(const char* boomTag) {
  auto world = std::make_unique<EngineWorld>(quietOptions());
  world->addTemplateSource("Wreck", R"({"name": "Wreck", "drawable": {}})");
  std::string scene = R"({"objects": [
    {"name": "Car", "position": [3, 1, 2], "rotation": [0, 45, 0], "body": {"useGravity": false},
     "colliders": [{"shape": "box", "size": [1, 1, 1]}],
     "scripts": [{"class": "spawncar", "fields": {"car": "Wreck"}}]},
    {"name": "Blast1", "tag": "TAG", "position": [3, 1, 2], "colliders": [{"shape": "sphere", "radius": 2, "isTrigger": true}]},
    {"name": "Blast2", "tag": "TAG", "position": [3, 1.5, 2], "colliders": [{"shape": "sphere", "radius": 2, "isTrigger": true}]}]})";
  for (size_t at; (at = scene.find("TAG")) != std::string::npos;) scene.replace(at, 3, boomTag);
  world->addSceneSource("yard", scene);
  EXPECT_TRUE(world->startScene("yard")) << world->lastLoadError();
  return world;
}

TEST(spawncarTest, TwoExplosionsInOneFrameSwapTheCarForOneCopy) {
  auto world = yard("boom");
  world->runFrame();
  world->runFrame();
  EXPECT_FALSE(world->find("Car"));
  // Both triggers touch the car in the same frame, before it is gone, so a script that did not
  // guard against the second would leave two wrecks.
  ASSERT_EQ(world->findAll("Wreck(Clone)").size(), 1u);
  SceneObject wreck = world->find("Wreck(Clone)");
  EXPECT_EQ(wreck.pose().position(), (Vec3{3, 1, 2}));
  EXPECT_NEAR(wreck.pose().eulerAngles().y, 45, 0.01f);
}

TEST(spawncarTest, OtherTagsLeaveTheCar) {
  auto world = yard("wall");
  // One frame more than the swap above is given, so the car does not survive just for lack of
  // time.
  world->runFrames(3);
  EXPECT_TRUE(world->find("Car"));
  EXPECT_TRUE(world->findAll("Wreck(Clone)").empty());
}

}  // namespace
}  // namespace jr::test
