// The mouse button as finger 0.
#include "app/window/MouseTouch.h"

#include <gtest/gtest.h>

namespace jr {
namespace {

// Mouse events are collected between frames, and nextFrame, called once a frame, turns them into
// at most one touch. An empty result means that no finger is down.
TEST(MouseTouchTest, APressRunsThroughItsPhases) {
  MouseTouch mouse;
  EXPECT_FALSE(mouse.nextFrame());
  mouse.press({10, 20});
  auto began = mouse.nextFrame();
  ASSERT_TRUE(began);
  EXPECT_EQ(began->phase, TouchPhase::Began);
  EXPECT_EQ(began->fingerId, 0);
  EXPECT_EQ(began->position, Vec2(10, 20));

  auto still = mouse.nextFrame();
  ASSERT_TRUE(still);
  EXPECT_EQ(still->phase, TouchPhase::Stationary);

  mouse.move({15, 18});
  auto moved = mouse.nextFrame();
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->phase, TouchPhase::Moved);
  // The change is measured from the position last reported: (15, 18) - (10, 20) = (5, -2).
  EXPECT_EQ(moved->deltaPosition, Vec2(5, -2));

  // The release also moves the pointer. Ended takes the place of Moved but still carries the new
  // position.
  mouse.release({16, 18});
  auto ended = mouse.nextFrame();
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->phase, TouchPhase::Ended);
  EXPECT_EQ(ended->position, Vec2(16, 18));
  EXPECT_FALSE(mouse.nextFrame());
}

TEST(MouseTouchTest, AClickBetweenTwoFramesStillBeginsAndEnds) {
  MouseTouch mouse;
  mouse.press({5, 5});
  // Both events arrive before the first frame is asked for. The end has to wait for the second
  // frame, or the beginning would be lost.
  mouse.release({5, 5});
  auto first = mouse.nextFrame();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->phase, TouchPhase::Began);
  auto second = mouse.nextFrame();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->phase, TouchPhase::Ended);
  EXPECT_FALSE(mouse.nextFrame());
}

TEST(MouseTouchTest, MovingWithTheButtonUpMakesNoTouch) {
  MouseTouch mouse;
  mouse.move({40, 40});
  // A release without a press before it must not produce an Ended touch.
  mouse.release({40, 40});
  EXPECT_FALSE(mouse.nextFrame());
  EXPECT_FALSE(mouse.held());
}

}  // namespace
}  // namespace jr
