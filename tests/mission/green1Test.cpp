/*
 * Checks a button image that is set to a fixed colour by each of two operations, reached through
 * real clicks.
 */
#include "mission/green1.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

TEST(green1Test, ButtonsSetWhiteAndGreenWhateverTheColourWas) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Toggle", "image": {"color": [0.3, 0.3, 0.3, 1]}, "scripts": [{"class": "green1"}]},
    {"name": "Off", "button": {"onClick": [{"target": "/Toggle", "script": "green1", "operation": "changecolor1"}]}},
    {"name": "On", "button": {"onClick": [{"target": "/Toggle", "script": "green1", "operation": "changecolor2"}]}}]})");
  UiImage image = world->find("Toggle").image();
  world->click(world->find("On"));
  EXPECT_EQ(image->color, Rgba::green());
  // A second click on the same button must leave the image green; a toggle would turn it back. The
  // starting grey is neither of the two results.
  world->click(world->find("On"));
  EXPECT_EQ(image->color, Rgba::green());
  world->click(world->find("Off"));
  EXPECT_EQ(image->color, Rgba::white());
}

}  // namespace
}  // namespace jr::test
