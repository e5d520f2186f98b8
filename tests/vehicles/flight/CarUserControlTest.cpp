/*
 * Follows the player's input on its way to the car. Button operations set the gas and brake flags,
 * onFrame() turns the flags into pos.y, and onPhysicsStep() hands the shared stick position and
 * that pedal value to the drive controller. The moments are called by hand, so each stage can be
 * checked alone.
 */
#include <gtest/gtest.h>

#include "tests/vehicles/flight/FlyingCarFixture.h"
#include "vehicles/flight/Joystick.h"

namespace jr::test {
namespace {

class CarUserControlTest : public FlyingCarFixture {};

TEST_F(CarUserControlTest, PedalButtonsGiveThePedalValueAndBrakeWins) {
  load();
  struct Case {
    bool gas, brake;
    float pedal;
  };
  const Case cases[] = {{false, false, 0}, {true, false, 1}, {false, true, -1}, {true, true, -1}};
  for (const Case& c : cases) {
    c.gas ? pedals().accel() : pedals().deaccel();
    c.brake ? pedals().braking() : pedals().unbraking();
    beginFrame(0.02f);
    pedals().onFrame();
    EXPECT_EQ(pedals().pos.y, c.pedal) << "gas " << c.gas << " brake " << c.brake;
  }
}

TEST_F(CarUserControlTest, KnobPushedRightSteersRightAndPedalDrives) {
  load();
  EXPECT_EQ(pedals().car, &drive());
  Joystick::posit = {-1, 0};  // the stick's x is negative to the right of its centre
  pedals().pos.y = 1;
  inPhysicsStep([&] { pedals().onPhysicsStep(); });
  EXPECT_GT(drive().CurrentSteerAngle, 0);
  EXPECT_GT(drive().AccelInput, 0);
  Joystick::posit = {1, 0};
  // Steering turns by a limited angle per step, so it needs several to cross the centre and reach
  // the opposite lock.
  for (int i = 0; i < 30; ++i) inPhysicsStep([&] { pedals().onPhysicsStep(); });
  EXPECT_FLOAT_EQ(drive().CurrentSteerAngle, -28);
}

TEST_F(CarUserControlTest, PedalButtonsAreBoundByName) {
  load();
  // Operations are looked up by text, so a wrong name would compile and show up only as a null
  // here.
  const ScriptClassInfo& info = ScriptClass<CarUserControl>::info();
  for (const char* op : {"accel", "deaccel", "braking", "unbraking"})
    EXPECT_NE(info.operation(op), nullptr) << op;
  info.operation("accel")->call(pedals(), "");
  EXPECT_TRUE(pedals().gas);
  for (const char* op : {"accelerate", "normal"})
    EXPECT_NE(ScriptClass<CarController>::info().operation(op), nullptr) << op;
}

}  // namespace
}  // namespace jr::test
