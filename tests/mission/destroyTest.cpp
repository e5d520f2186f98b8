/*
 * Checks small scripts that destroy their object after a delay, count its children, or show
 * another object at the start.
 */
#include "mission/destroy.h"

#include <gtest/gtest.h>

#include "mission/countways.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

TEST(destroyTest, ObjectGoesTenSecondsOfGameTimeAfterItsFirstFrame) {
  auto world = worldWithScene(
      R"({"objects": [{"name": "Smoke", "children": [{"name": "Puff"}], "scripts": [{"class": "destroy"}]}]})");
  world->setFrameTime(0.5f);
  world->clock().setTimeScale(0.5f);
  // A frame of 0.5 at half time scale is 0.25 of game time. By unscaled time 19.5 seconds have
  // passed here, so the object's survival shows that the delay follows the scaled clock.
  world->runFrames(39);  // 9.75 seconds of game time
  EXPECT_TRUE(world->find("Smoke"));
  world->runFrames(2);
  EXPECT_FALSE(world->find("Smoke"));
  EXPECT_FALSE(world->find("Puff"));
}

TEST(countwaysTest, CountsDirectChildrenOnly) {
  auto world = worldWithScene(R"({"objects": [{"name": "Path", "scripts": [{"class": "countways"}],
    "children": [{"name": "W1", "children": [{"name": "Deep"}]}, {"name": "W2", "active": false}, {"name": "W3"}]}]})");
  world->runFrame();
  EXPECT_EQ(world->find("Path").script<countways>()->counts, 3);
}

TEST(enablaTest, ShowsItsObjectBeforeTheFirstFrame) {
  auto world = worldWithScene(R"({"objects": [{"name": "Hidden", "active": false},
    {"name": "Shower", "scripts": [{"class": "enabla", "fields": {"o1": "/Hidden"}}]}]})");
  // Lookup by name passes over inactive objects, so the result tells whether the object is shown.
  EXPECT_FALSE(world->find("Hidden"));
  world->runFrame();
  EXPECT_TRUE(world->find("Hidden"));
}

}  // namespace
}  // namespace jr::test
