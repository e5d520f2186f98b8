// Keys to names, axes and buttons.
#include "app/window/KeyboardInput.h"

#include <gtest/gtest.h>

#include "core/Input.h"

namespace jr {
namespace {

TEST(KeyboardInputTest, KeyNamesAreSdlNamesInLowerCase) {
  const std::pair<SDL_Keycode, const char*> cases[] = {
      {SDLK_ESCAPE, "escape"},
      {SDLK_l, "l"},
      {SDLK_a, "a"},
      {SDLK_LEFT, "left"},
      {SDLK_UP, "up"},
      {SDLK_SPACE, "space"},
      {SDLK_LCTRL, "left ctrl"},
      {SDLK_RETURN, "return"},
      {SDLK_F1, "f1"},
      {SDLK_1, "1"},
  };
  for (auto [key, name] : cases) EXPECT_EQ(keyNameOf(key), name);
}

TEST(KeyboardInputTest, AxisRampsRatherThanJumps) {
  struct Case {
    float current, target, seconds, expected;
  };
  // The rate is 3 per second, so 0.1 seconds moves the axis by 0.3. Rising from 0.9 would give 1.2
  // and is capped at 1. On a reversal the old deflection is dropped first: 0.8 towards -1 gives 0
  // - 0.3 = -0.3, not 0.5.
  const Case cases[] = {
      {0, 1, 0.1f, 0.3f},       // rising
      {0.9f, 1, 0.1f, 1},       // capped at full scale
      {0.5f, 0, 0.1f, 0.2f},    // let go: falls back at the same rate
      {0.1f, 0, 0.1f, 0},       // and stops at zero
      {0.8f, -1, 0.1f, -0.3f},  // reversal starts from zero
      {-1, -1, 0.5f, -1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(rampAxis(c.current, c.target, c.seconds), c.expected, 1e-5f)
        << c.current << " -> " << c.target;
}

// A key change reaches the keys and buttons of the input at once, whereas an axis moves only when
// updateAxes is given some time. Tests of buttons can therefore check right after a press, but
// tests of axes have to run frames.
class KeyboardInputFixture : public ::testing::Test {
 protected:
  void press(SDL_Keycode key) { keyboard.keyChanged(key, true, input); }
  void release(SDL_Keycode key) { keyboard.keyChanged(key, false, input); }
  // Axes are updated before endFrame, which closes the frame and ends the one-frame down and up
  // states. At the default 0.05 seconds each frame moves an axis by 0.15.
  void frames(int count, float seconds = 0.05f) {
    for (int i = 0; i < count; ++i) {
      keyboard.updateAxes(seconds, input);
      input.endFrame();
    }
  }
  KeyboardInput keyboard;
  Input input;
};

TEST_F(KeyboardInputFixture, ArrowsAndLettersDriveBothAxes) {
  const struct {
    SDL_Keycode key;
    const char* axis;
    float sign;
  } cases[] = {{SDLK_RIGHT, "Horizontal", 1}, {SDLK_d, "Horizontal", 1},
               {SDLK_LEFT, "Horizontal", -1}, {SDLK_a, "Horizontal", -1},
               {SDLK_UP, "Vertical", 1},      {SDLK_w, "Vertical", 1},
               {SDLK_DOWN, "Vertical", -1},   {SDLK_s, "Vertical", -1}};
  for (const auto& c : cases) {
    press(c.key);
    // Two frames reach 2 * 0.15 = 0.3, and ten more would add 1.5, so the axis is capped at full
    // scale. After the release ten frames are again more than enough to get back to zero, where
    // the next case has to start.
    frames(2);
    EXPECT_NEAR(input.axis(c.axis), 0.3f * c.sign, 1e-5f) << keyNameOf(c.key);
    frames(10);
    EXPECT_FLOAT_EQ(input.axis(c.axis), c.sign) << keyNameOf(c.key);
    release(c.key);
    frames(10);
    EXPECT_FLOAT_EQ(input.axis(c.axis), 0) << keyNameOf(c.key);
  }
}

TEST_F(KeyboardInputFixture, OppositeKeysTogetherCancel) {
  press(SDLK_a);
  press(SDLK_d);
  // Both keys stay held, so their pulls of -1 and 1 add up to a target of zero.
  frames(5);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
}

TEST_F(KeyboardInputFixture, SpaceIsJumpAndLeftCtrlIsFire) {
  press(SDLK_SPACE);
  EXPECT_TRUE(input.button("Jump"));
  EXPECT_TRUE(input.buttonDown("Jump"));
  EXPECT_FALSE(input.button("Fire1"));
  // Space is still down here, which shows that the two buttons are held independently. Ctrl is
  // also still seen as a plain key by its name.
  press(SDLK_LCTRL);
  EXPECT_TRUE(input.button("Fire1"));
  EXPECT_TRUE(input.key("left ctrl"));
  release(SDLK_SPACE);
  EXPECT_FALSE(input.button("Jump"));
}

TEST_F(KeyboardInputFixture, EveryKeyIsSeenByItsName) {
  press(SDLK_ESCAPE);
  EXPECT_TRUE(input.keyDown("escape"));
  EXPECT_TRUE(input.key("escape"));
  // One frame later the press is no longer new, but the key still counts as held.
  frames(1);
  EXPECT_FALSE(input.keyDown("escape"));
  EXPECT_TRUE(input.key("escape"));
  release(SDLK_ESCAPE);
  EXPECT_TRUE(input.keyUp("escape"));
  EXPECT_FALSE(input.key("escape"));
}

TEST_F(KeyboardInputFixture, LosingFocusLetsEveryKeyGo) {
  press(SDLK_w);
  press(SDLK_SPACE);
  press(SDLK_LCTRL);
  press(SDLK_l);
  frames(3);
  // Keys and buttons go up at once, but the axis still has to fall back. Three frames brought
  // Vertical to 0.45, which takes three more to undo, so the ten below are ample.
  keyboard.releaseAll(input);
  for (const char* key : {"w", "space", "left ctrl", "l"}) EXPECT_FALSE(input.key(key)) << key;
  EXPECT_FALSE(input.button("Jump"));
  EXPECT_FALSE(input.button("Fire1"));
  frames(10);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0);
}

}  // namespace
}  // namespace jr
