/*
 * Tests two static flags that uno() raises together and that stay up across frames until a scene
 * with the script starts.
 */
#include "vehicles/flight/unaccel.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

TEST(unaccelTest, ResetRaisesBothReleaseFlagsAndANewLevelClearsThem) {
  auto world =
      worldWithScene(R"({"objects": [{"name": "Flags", "scripts": [{"class": "unaccel"}]}]})");
  EXPECT_FALSE(unaccel::uncar);
  EXPECT_FALSE(unaccel::unfly);
  unaccel::uno();
  EXPECT_TRUE(unaccel::uncar);
  EXPECT_TRUE(unaccel::unfly);
  world->runFrame();
  EXPECT_TRUE(unaccel::uncar);  // cleared only by the controller that applies it

  world->addSceneSource("next",
                        R"({"objects": [{"name": "Flags", "scripts": [{"class": "unaccel"}]}]})");
  // The flags belong to the class, not to an object, so it takes the new scene's script to lower
  // them.
  ASSERT_TRUE(world->startScene("next"));
  EXPECT_FALSE(unaccel::uncar);
  EXPECT_FALSE(unaccel::unfly);
}

}  // namespace
}  // namespace jr::test
