// The pad's sticks, triggers and buttons as the game's axes, tilt and buttons.
#include "app/window/GamepadInput.h"

#include <gtest/gtest.h>

#include "core/Input.h"

namespace jr {
namespace {

// The expected values fit a dead zone of 0.15 with the rest stretched to the full range: half
// travel gives (0.5 - 0.15) / 0.85 = 0.4118. A raw -4900 is just inside the zone at 0.1495.
TEST(GamepadInputTest, SticksHaveADeadZoneAndStillReachFullTravel) {
  struct Case {
    int raw;
    float expected;
  };
  const Case cases[] = {{0, 0},       {3000, 0},        {-4900, 0},        {32767, 1},
                        {-32768, -1}, {16384, 0.4118f}, {-16384, -0.4118f}};
  for (const Case& c : cases) EXPECT_NEAR(padAxis(c.raw), c.expected, 0.002f) << c.raw;
}

TEST(GamepadInputTest, TheLeftStickAndTriggersBecomeTheAxes) {
  struct Case {
    const char* what;
    PadReading reading;
    float horizontal, vertical;
  };
  auto reading = [](int lx, int ly, int lt, int rt) {
    PadReading r;
    r.leftX = lx;
    r.leftY = ly;
    r.leftTrigger = lt;
    r.rightTrigger = rt;
    return r;
  };
  // Positive vertical is forward, so the stick's y is negated. In the last case the stick gives
  // 0.41 forward and the brake -1, and the larger magnitude wins; the two are not added.
  const Case cases[] = {
      {"at rest", reading(0, 0, 0, 0), 0, 0},
      {"stick forward (SDL's y up is negative)", reading(0, -32768, 0, 0), 0, 1},
      {"stick back and right", reading(32767, 32767, 0, 0), 1, -1},
      {"right trigger is throttle", reading(0, 0, 0, 32767), 0, 1},
      {"left trigger is brake", reading(0, 0, 32767, 0), 0, -1},
      {"the stronger of stick and triggers", reading(0, -16384, 32767, 0), 0, -1},
  };
  for (const Case& c : cases) {
    const PadAxes axes = padAxesOf(c.reading);
    EXPECT_NEAR(axes.horizontal, c.horizontal, 0.01f) << c.what;
    EXPECT_NEAR(axes.vertical, c.vertical, 0.01f) << c.what;
  }
}

// Each axis is decided on its own and by magnitude, so one reading can lose on Horizontal and win
// on Vertical.
TEST(GamepadInputTest, ThePadDrivesAnAxisOnlyWhenPushedFurtherThanTheKeys) {
  Input input;
  GamepadInput pad;
  input.setAxis("Horizontal", -1);  // a held key
  input.setAxis("Vertical", 0.2f);
  PadReading r;
  r.leftX = 16384;   // 0.41 to the right: weaker than the key
  r.leftY = -32768;  // full forward: stronger
  pad.apply(r, input);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -1);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);
}

TEST(GamepadInputTest, ButtonsFollowThePadsPressesAndTheRightStickTilts) {
  Input input;
  // One GamepadInput serves all the calls, since telling a release from a button that was never
  // pressed needs the previous reading.
  GamepadInput pad;
  PadReading r;
  r.a = true;
  pad.apply(r, input);
  EXPECT_TRUE(input.button("Jump"));
  EXPECT_FALSE(input.button("Fire1"));
  // A key may hold the same button: the pad lets go only on its own release.
  input.setButton("Fire1", true);
  // The pad's reading is unchanged here, so it must not overwrite the button that the key holds.
  pad.apply(r, input);
  EXPECT_TRUE(input.button("Fire1"));
  r.a = false;
  pad.apply(r, input);
  EXPECT_FALSE(input.button("Jump"));

  r.rightX = 32767;
  pad.apply(r, input);
  EXPECT_NEAR(input.tilt().x, 1, 0.01f);
  EXPECT_NEAR(input.tilt().z, 0, 0.01f);
}

}  // namespace
}  // namespace jr
