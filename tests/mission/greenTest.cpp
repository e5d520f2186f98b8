/*
 * Checks an operation that toggles an image between green and white. Green is recognised within a
 * small tolerance and turns white; every other tested colour turns green. The tests call the
 * operation directly, so no frame has to run.
 */
#include "mission/green.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// The cases bracket the tolerance: a green channel short by 0.000005 still counts as green and
// turns white, while one short by 0.001 does not and becomes pure green.
TEST(greenTest, ToggleTurnsGreenWhiteAndEveryOtherColourGreen) {
  struct Case {
    Rgba before;
    Rgba after;
  };
  const Case cases[] = {
      {Rgba::green(), Rgba::white()},
      {{0, 1 - 5e-6f, 0, 1}, Rgba::white()},  // within the tolerance: still green
      {{0, 0.999f, 0, 1}, Rgba::green()},     // outside it
      {Rgba::white(), Rgba::green()},
      {{0, 1, 0, 0.5f}, Rgba::green()},  // alpha counts
      {Rgba::red(), Rgba::green()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.before.r << "," << c.before.g << "," << c.before.b << "," << c.before.a);
    auto world = worldWithScene(R"({"objects": [
      {"name": "Button", "image": {}, "scripts": [{"class": "green"}]}]})");
    SceneObject button = world->findByPath("/Button");
    button.image()->color = c.before;
    button.script<green>()->changecolor();
    EXPECT_EQ(button.image()->color, c.after);
  }
}

TEST(greenTest, TwoTogglesBringGreenAndWhiteButtonsBack) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "On", "image": {"color": [0, 1, 0, 1]}, "scripts": [{"class": "green"}]},
    {"name": "Off", "image": {"color": [1, 1, 1, 1]}, "scripts": [{"class": "green"}]}]})");
  for (const char* path : {"/On", "/Off"}) {
    SceneObject button = world->findByPath(path);
    Rgba before = button.image()->color;
    button.script<green>()->changecolor();
    // Without this check an operation that did nothing would also pass the comparison after the
    // second toggle.
    EXPECT_NE(button.image()->color, before);
    button.script<green>()->changecolor();
    EXPECT_EQ(button.image()->color, before) << path;
  }
}

// The script may sit on an object that has no image: the call must return normally and must not
// add one.
TEST(greenTest, ButtonWithoutAnImageIsLeftAlone) {
  auto world =
      worldWithScene(R"({"objects": [{"name": "Bare", "scripts": [{"class": "green"}]}]})");
  world->findByPath("/Bare").script<green>()->changecolor();
  EXPECT_FALSE(world->findByPath("/Bare").image());
}

}  // namespace
}  // namespace jr::test
