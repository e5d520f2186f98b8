/*
 * Checks a start button through the commands of the last GUI pass, which tell whether and where it
 * was drawn. A queued click is handled in the next frame; a hit plays the clip and removes the
 * linked wheel, and the button stays away until the clip has ended.
 */
#include "vehicles/flight/controlls.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

const GuiCommand* startButton(const EngineWorld& world) {
  // The result points into the list of the last pass, so ask again after each frame instead of
  // keeping it; null means the button was not drawn.
  for (const GuiCommand& c : const_cast<EngineWorld&>(world).gui().lastPass())
    if (c.kind == GuiCommandKind::Button && c.text == "Start flight") return &c;
  return nullptr;
}

std::unique_ptr<EngineWorld> launchWorld(Screen screen, bool withWheel = true) {
  Json scene = {{"objects",
                 {{{"name", "Launch"},
                   {"animation", {{"defaultClip", "takeoff"}, {"clipLength", 0.5}}},
                   {"scripts",
                    {{{"class", "controlls"},
                      {"fields", {{"wheel", withWheel ? Json("/SteeringWheel") : Json()}}}}}}},
                  {{"name", "SteeringWheel"}}}}};
  WorldOptions options = quietOptions();
  options.screen = screen;
  options.frameTime = 0.1f;
  return worldWithScene(scene.dump(), options);
}

TEST(controllsTest, ButtonSitsInTheMiddleOfTheScreenInWholePixels) {
  struct Case {
    Screen screen;
    ScreenRect rect;
  };
  // Halves are cut to whole pixels: 1281 / 2 = 640, less half the width of 200, is 540, and 1081 /
  // 2 = 540, less 50, is 490.
  const Case cases[] = {{{1280, 720}, {540, 310, 200, 100}},
                        {{1281, 721}, {540, 310, 200, 100}},
                        {{1921, 1081}, {860, 490, 200, 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.width << " x " << c.screen.height);
    auto world = launchWorld(c.screen);
    world->runFrame();
    const GuiCommand* button = startButton(*world);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->rect, c.rect);
  }
}

TEST(controllsTest, PressPlaysTheTakeOffRemovesTheWheelAndHidesTheButtonWhileItPlays) {
  auto world = launchWorld({1280, 720});
  world->runFrame();
  world->gui().queueClick({640, 360});
  world->runFrame();
  // The pass that takes the click still draws the button, marked as pressed; hiding starts with
  // the next frame.
  ASSERT_TRUE(startButton(*world));
  EXPECT_TRUE(startButton(*world)->pressed);
  EXPECT_TRUE(world->find("Launch").animation()->isPlaying());
  EXPECT_FALSE(world->find("SteeringWheel"));

  world->runFrame();
  EXPECT_FALSE(startButton(*world));
  // The clip (0.5 s) ends and the button comes back.
  world->runFrames(6);
  EXPECT_FALSE(world->find("Launch").animation()->isPlaying());
  EXPECT_TRUE(startButton(*world));
}

TEST(controllsTest, AClickOutsideTheButtonOrWithoutAWheelSetDoesNoHarm) {
  auto world = launchWorld({1280, 720}, false);
  world->runFrame();
  world->gui().queueClick({100, 100});
  world->runFrame();
  EXPECT_FALSE(world->find("Launch").animation()->isPlaying());
  // This point is inside the rectangle from (540, 310) to (740, 410). The clip plays with no wheel
  // linked, and the wheel in the scene stays, because the script goes by its field and not by the
  // object's name.
  world->gui().queueClick({700, 400});
  world->runFrame();
  EXPECT_TRUE(world->find("Launch").animation()->isPlaying());
  EXPECT_TRUE(world->find("SteeringWheel"));
}

}  // namespace
}  // namespace jr::test
