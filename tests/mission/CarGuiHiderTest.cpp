/*
 * Checks that a CarGuiHider raises the "GUIS" object to y = 1 while its own object is active and
 * lowers it to 0 again on deactivation or removal. The first test switches a screen in the scene,
 * the second copies one in from a template.
 */
#include "mission/CarGuiHider.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

TEST(CarGuiHiderTest, GuisStandsAtOneWhileTheScreenIsUp) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "GUIS", "position": [4, 0, 7]},
    {"name": "Screen", "active": false, "scripts": [{"class": "CarGuiHider"}]}]})");
  world->runFrame();
  SceneObject guis = world->find("GUIS");
  SceneObject screen = world->findByPath("/Screen");
  EXPECT_EQ(guis.pose().position(), (Vec3{4, 0, 7}));
  // The move happens within setActive itself, so no frame is run before the check.
  screen.setActive(true);
  EXPECT_EQ(guis.pose().position(), (Vec3{4, 1, 7}));
  screen.setActive(false);
  EXPECT_EQ(guis.pose().position(), (Vec3{4, 0, 7}));
  screen.setActive(true);
  screen.destroy();
  world->runFrame();
  EXPECT_EQ(guis.pose().position(), (Vec3{4, 0, 7})) << "a removed screen gives the GUI back";
}

TEST(CarGuiHiderTest, AScreenCopiedInHidesTheGuiAndASceneWithoutGuisIsFine) {
  auto world = std::make_unique<EngineWorld>(quietOptions());
  world->addTemplateSource("Win", R"({"name": "Win", "scripts": [{"class": "CarGuiHider"}]})");
  world->addSceneSource("s", R"({"objects": [{"name": "GUIS"}]})");
  ASSERT_TRUE(world->startScene("s"));
  world->runFrame();
  world->instantiate(world->findTemplate("Win"));
  EXPECT_EQ(world->find("GUIS").pose().position().y, 1);

  // Without "GUIS", both switching on and switching off must get by with nothing to move.
  auto bare =
      worldWithScene(R"({"objects": [{"name": "S", "scripts": [{"class": "CarGuiHider"}]}]})");
  bare->runFrames(2);
  bare->findByPath("/S").setActive(false);
}

}  // namespace
}  // namespace jr::test
