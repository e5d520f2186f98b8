// The road car's keyboard path: the "Vertical" and "Horizontal" axes become the inputs, and
// both front wheels steer by the input plus the drift term, with drift mode on or off.
#include "tests/vehicles/car/CarFixture.h"

namespace jr::test {
namespace {

class CarKeyboardTest : public CarFixture {};

TEST_F(CarKeyboardTest, AxesSteerBothFrontWheelsAndASlideAlwaysAddsItsDriftTerm) {
  struct Case {
    const char* what;
    bool driftMode;
    int divider;
    float steer, drift;
    float angle;
  };
  // Speed 60 keeps the lock at the scene's 20 degrees.
  for (Case c : {Case{"straight", false, 5, 0, 0, 0}, Case{"half right", false, 5, 0.5f, 0, 10},
                 Case{"full left", false, 5, -1, 0, -20},
                 Case{"a slide steers with drift mode off", false, 5, 0, 10, 2},
                 Case{"past the lock, not clamped", true, 5, 1, 10, 22},
                 Case{"smaller divider, larger term", false, 2, -1, -30, -35}}) {
    SCOPED_TRACE(c.what);
    load({.fields = {{"driftMode", c.driftMode}, {"steeringAssistanceDivider", c.divider}}});
    setForwardVelocity(20);
    car().driftAngle = c.drift;
    world().input().setAxis("Vertical", 0.4f);
    world().input().setAxis("Horizontal", c.steer);
    carPhysicsStep();
    EXPECT_FLOAT_EQ(car().motorInput, 0.4f);
    EXPECT_FLOAT_EQ(car().steerInput, c.steer);
    EXPECT_NEAR(wheel("FL").steerAngle(), c.angle, 1e-4f);
    EXPECT_NEAR(wheel("FR").steerAngle(), c.angle, 1e-4f);
    EXPECT_EQ(wheel("RL").steerAngle(), 0);
  }
}

TEST_F(CarKeyboardTest, TiltAndTheOnScreenWheelAreIgnoredWithoutTouchControls) {
  load();
  setForwardVelocity(20);
  car().steeringWheelControl = true;
  car().steeringWheelsteerAngle = 90;
  world().input().setTilt({0.8f, 0, 0});
  world().input().setAxis("Horizontal", 0.25f);
  carPhysicsStep();
  EXPECT_NEAR(wheel("FL").steerAngle(), 5, 1e-4f);
  EXPECT_FLOAT_EQ(car().steeringWheelsteerAngle, 90);  // the wheel is not tracked either
}

}  // namespace
}  // namespace jr::test
