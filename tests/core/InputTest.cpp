// Input state: held and went-down/up flags, unknown names, touches across frames.
#include <gtest/gtest.h>

#include "core/Input.h"

namespace jr {
namespace {

// Each test drives one input object through its setters and reads it back by name, with endFrame
// as the boundary between frames. A setter changes the held state at once and marks a down or up
// edge when that state changes. endFrame drops the edges but keeps axes and held keys. Touches
// arrive as a whole list, which endFrame thins out and settles. The registry tests at the end
// cover a plainer store of axes and buttons that has no frame step.
TEST(InputTest, UnknownNamesReadZeroAndFalse) {
  Input input;
  EXPECT_EQ(input.axis("Horizontal"), 0);
  EXPECT_FALSE(input.button("Jump"));
  EXPECT_FALSE(input.buttonDown("Jump"));
  EXPECT_FALSE(input.key("escape"));
  EXPECT_FALSE(input.keyDown("escape"));
  EXPECT_FALSE(input.keyUp("escape"));
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputTest, AxesKeepTheirLastValue) {
  Input input;
  input.setAxis("Vertical", 0.5f);
  input.setAxis("Vertical", -1);
  input.endFrame();
  EXPECT_EQ(input.axis("Vertical"), -1);
  EXPECT_EQ(input.axis("vertical"), 0);  // names are exact
}

TEST(InputTest, KeyDownAndUpLastOneFrameAndOnlyOnAChange) {
  Input input;
  input.setKey("l", true);
  EXPECT_TRUE(input.key("l"));
  EXPECT_TRUE(input.keyDown("l"));
  EXPECT_FALSE(input.keyUp("l"));
  // Drops the edge but not the held state, so the repeated true below meets a key that is already
  // down.
  input.endFrame();
  input.setKey("l", true);  // still held: no new press
  EXPECT_TRUE(input.key("l"));
  EXPECT_FALSE(input.keyDown("l"));
  input.endFrame();
  input.setKey("l", false);
  EXPECT_FALSE(input.key("l"));
  EXPECT_TRUE(input.keyUp("l"));
  input.endFrame();
  EXPECT_FALSE(input.keyUp("l"));
}

TEST(InputTest, PressAndReleaseWithinOneFrameIsSeenAsBoth) {
  Input input;
  input.setKey("escape", true);
  // The edges are kept apart from the held state. If the release cancelled the press, a tap
  // shorter than a frame would be lost to code that polls once per frame.
  input.setKey("escape", false);
  EXPECT_TRUE(input.keyDown("escape"));
  EXPECT_TRUE(input.keyUp("escape"));
  EXPECT_FALSE(input.key("escape"));
}

TEST(InputTest, ButtonsHaveTheirOwnNamesApartFromKeys) {
  Input input;
  input.setButton("Jump", true);
  EXPECT_TRUE(input.button("Jump"));
  EXPECT_TRUE(input.buttonDown("Jump"));
  EXPECT_FALSE(input.key("Jump"));
  input.endFrame();
  EXPECT_TRUE(input.button("Jump"));
  EXPECT_FALSE(input.buttonDown("Jump"));
}

TEST(InputTest, EndFrameDropsFinishedTouchesAndSettlesNewOnes) {
  Input input;
  input.setTouches({{0, {10, 10}, {}, TouchPhase::Began},
                    {1, {20, 20}, {1, 1}, TouchPhase::Moved},
                    {2, {30, 30}, {}, TouchPhase::Ended},
                    {3, {40, 40}, {}, TouchPhase::Canceled},
                    {4, {50, 50}, {}, TouchPhase::Stationary}});
  // Finished touches still count until endFrame, so the frame that reports an end can read it.
  EXPECT_EQ(input.touchCount(), 5);
  input.endFrame();
  // Fingers 2 and 3 are gone and the rest close up in order, so index 2 now holds finger 4. Across
  // frames a finger is known by its fingerId, not by its index.
  ASSERT_EQ(input.touchCount(), 3);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(2).fingerId, 4);
  // A writer that sets touches again decides their phases itself.
  input.setTouches({{0, {12, 10}, {2, 0}, TouchPhase::Began}});
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
}

TEST(InputTest, ClearForgetsEverything) {
  Input input;
  input.setKey("a", true);
  input.setAxis("xx", 1);
  input.setTilt({0, -1, 0});
  input.setTouches({{}});
  input.clear();
  EXPECT_FALSE(input.key("a"));
  // The press is still in its first frame here, so clear has to drop the edge as well as the held
  // state.
  EXPECT_FALSE(input.keyDown("a"));
  EXPECT_EQ(input.axis("xx"), 0);
  EXPECT_EQ(input.tilt(), Vec3{});
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputAxisRegistryTest, RegisteredAxesStartAtZeroAndKeepValues) {
  InputAxisRegistry axes;
  EXPECT_FALSE(axes.hasAxis("Horizontal"));
  axes.registerAxis("Horizontal");
  EXPECT_TRUE(axes.hasAxis("Horizontal"));
  EXPECT_EQ(axes.axis("Horizontal"), 0);
  axes.setAxis("Horizontal", 0.75f);
  axes.registerAxis("Horizontal");  // registering again keeps the value
  EXPECT_EQ(axes.axis("Horizontal"), 0.75f);
  // An unregistered axis also reads 0, so only hasAxis tells it from a registered axis at rest.
  EXPECT_EQ(axes.axis("Vertical"), 0);
}

TEST(InputAxisRegistryTest, ButtonsReadFalseUntilHeldAndClearForgets) {
  InputAxisRegistry axes;
  EXPECT_FALSE(axes.button("Fire1"));
  axes.setButton("Fire1", true);
  EXPECT_TRUE(axes.button("Fire1"));
  axes.setAxis("Vertical", 1);
  axes.clear();
  EXPECT_FALSE(axes.button("Fire1"));
  EXPECT_FALSE(axes.hasAxis("Vertical"));
}

}  // namespace
}  // namespace jr
