/*
 * Checks the flight model's stick handling, lift, thrust, drag and boost against values worked out
 * by hand. Control inputs go through `Move` inside a physics step, while engine sound pitch and
 * boost decay advance in `onFrame`, which needs `beginFrame` first to set the frame length. Some
 * tests run whole world frames instead, where the user control also sends its own input. Ground
 * contact, the release flags and the joystick position are statics and not fields of the car, so a
 * test sets them before the call that reads them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/vehicles/flight/FlyingCarFixture.h"
#include "vehicles/flight/AeroplaneUserControl2Axis.h"
#include "vehicles/flight/Joystick.h"
#include "vehicles/flight/grounded.h"
#include "vehicles/flight/unaccel.h"

namespace jr::test {
namespace {

class AeroplaneControllerTest : public FlyingCarFixture {
 protected:
  // The name is what puts the car in flight mode. Gravity is off and the car starts at height 50,
  // so vertical motion comes from the flight model alone. The name, gravity and position of a
  // passed scene are overwritten.
  void flyingLoad(FlyingCarScene scene = {}) {
    scene.carName = "_FlyCar";
    scene.gravity = false;
    scene.carPosition = {0, 50, 0};
    load(scene);
  }
  // Runs one `Move` within a physics step, with the third input at 0 and the air brakes off.
  void move(float roll, float pitch, float throttle = 0) {
    inPhysicsStep([&] { flight().Move(roll, pitch, 0, throttle, false); });
  }
};

TEST_F(AeroplaneControllerTest, CentredStickLevelsRollAndPitch) {
  FlyingCarScene scene;
  scene.carRotation = {0, 0, 0.5f * kRadToDeg};  // banked 0.5 rad, nose level
  flyingLoad(scene);
  move(0, 0);
  EXPECT_NEAR(std::abs(flight().RollAngle), 0.5f, 1e-4f);
  // The correction is a fifth of the bank and opposes it, 0.5 × 0.2 = 0.1. The sign of the angle
  // itself is left open, hence the absolute values around this line.
  EXPECT_NEAR(flight().RollInput, -flight().RollAngle * 0.2f, 1e-5f);
  EXPECT_NEAR(std::abs(flight().RollInput), 0.1f, 1e-4f);
  const float turnPitch = std::sin(0.5f) * std::sin(0.5f) * 0.5f;  // ≈ 0.115
  // Banking also adds a pitch input of its own, about -0.115 at 0.5 rad, on top of the levelling
  // term.
  EXPECT_NEAR(flight().PitchInput, -flight().PitchAngle * 0.2f - turnPitch, 1e-5f);

  flyingLoad();  // level: nothing to correct
  move(0, 0);
  EXPECT_FLOAT_EQ(flight().RollInput, 0);
  EXPECT_FLOAT_EQ(flight().PitchInput, 0);
  move(0.5f, -2);  // stick input is kept, clamped to [-1, 1]
  EXPECT_FLOAT_EQ(flight().RollInput, 0.5f);
  EXPECT_FLOAT_EQ(flight().PitchInput, -1);
}

TEST_F(AeroplaneControllerTest, LiftGrowsWithSpeedAndFadesAtZeroLiftSpeed) {
  // Upward speed gained over three real steps (stick centred, no thrust, no gravity).
  struct Case {
    float forwardSpeed;
    float minRise, maxRise;
  };
  // Zero lift speed is 300, so lift has all but gone there and is nil at 400. The entry for 50
  // must come directly before 100, because the loop compares 100 with the case before it.
  const Case cases[] = {
      {0, 0, 1e-6f}, {50, 1e-3f, 1}, {100, 1e-3f, 1}, {300, 0, 1e-3f}, {400, 0, 1e-6f}};
  float lastRise = 0;
  for (const Case& c : cases) {
    FlyingCarScene scene;
    scene.throttle = 0;
    scene.aeroplane["zeroLiftSpeed"] = 300;
    scene.aeroplane["lift"] = 0.05f;
    flyingLoad(scene);
    setForwardVelocity(c.forwardSpeed);
    world().runFrame(0.06f);
    const float rise = body().velocity().y;
    EXPECT_GE(rise, c.minRise) << "at " << c.forwardSpeed;
    EXPECT_LE(rise, c.maxRise) << "at " << c.forwardSpeed;
    if (c.forwardSpeed == 100) {
      EXPECT_GT(rise, lastRise) << "more lift at 100 than at 50";
    }
    lastRise = rise;
  }
}

TEST_F(AeroplaneControllerTest, NoTorqueAtZeroForwardSpeed) {
  flyingLoad();
  move(1, 1);
  world().runFrame(0.02f);  // the user control sends the centred stick; inputs gave no torque
  EXPECT_NEAR(body().angularVelocity().length(), 0, 1e-6f);
}

TEST_F(AeroplaneControllerTest, NoThrustOnTheGround) {
  flyingLoad();
  grounded::groundeds = true;
  // Fifty steps of 0.02 s are one second of full throttle, which ground contact holds at 0.
  for (int i = 0; i < 50; ++i) move(0, 0, 1);
  EXPECT_EQ(flight().Throttle, 0);
  EXPECT_EQ(flight().EnginePower, 0);
  beginFrame(0.02f);
  flight().onFrame();
  EXPECT_FLOAT_EQ(flight().pitchEffect, 0.33f);

  grounded::groundeds = false;
  for (int i = 0; i < 50; ++i) move(0, 0, 1);  // 0.3 per second of full input
  EXPECT_NEAR(flight().Throttle, 0.3f, 1e-4f);
  // The throttle reached after one second, 0.3, times the maximum of 8000 gives 2400.
  EXPECT_NEAR(flight().EnginePower, 0.3f * 8000, 0.1f);
  beginFrame(0.02f);
  flight().onFrame();
  EXPECT_FLOAT_EQ(flight().pitchEffect, 1);  // pitcho
}

TEST_F(AeroplaneControllerTest, DriveModeIsNotMovedByTheFlightModel) {
  FlyingCarScene scene;
  scene.gravity = false;
  scene.carPosition = {0, 50, 0};
  load(scene);  // "_Car"
  setForwardVelocity(100);
  flight().Throttle = 0.5f;
  // Full stick at speed 100 would roll and pitch a flying car, so unchanged values show that the
  // model stays out of drive mode.
  Joystick::posit = {1, 1};
  world().runFrames(10);
  EXPECT_FLOAT_EQ(flight().Throttle, 0.5f);
  EXPECT_EQ(flight().RollInput, 0) << "inputs are not stored";
  EXPECT_NEAR(body().velocity().y, 0, 1e-5f);
  EXPECT_NEAR(body().angularVelocity().length(), 0, 1e-5f);
}

TEST_F(AeroplaneControllerTest, AirBrakesAndSpeedRaiseTheDrag) {
  FlyingCarScene scene;
  flyingLoad(scene);
  body().setDrag(0.1f);
  // The drag is worked out anew from this stored value in each `Move`, so setting it on the body
  // alone would be lost.
  flight().originalDrag = 0.1f;
  setForwardVelocity(100);
  move(0, 0);
  EXPECT_NEAR(body().drag(), 0.1f + 100 * 0.001f, 1e-5f);
  inPhysicsStep([&] { flight().Move(0, 0, 0, 0, true); });
  // The brakes triple the whole sum, speed part included: about (0.1 + 0.1) × 3 = 0.6. The speed
  // is read again because drag may have slowed the body below 100.
  EXPECT_NEAR(body().drag(), (0.1f + body().velocity().length() * 0.001f) * 3, 1e-4f);
}

TEST_F(AeroplaneControllerTest, BoostJumpsDecaysAndRestsThenEnds) {
  flyingLoad();  // deffault 8000, accl 10000, boostvalue 14000, boostspeed 2000 per second
  EXPECT_FLOAT_EQ(flight().maxEnginePower, 8000);
  flight().accelerate();
  EXPECT_FLOAT_EQ(flight().maxEnginePower, 14000);
  EXPECT_TRUE(flight().boostnow && flight().boosting);
  for (int i = 0; i < 50; ++i) {  // one second
    beginFrame(0.02f);
    flight().onFrame();
  }
  EXPECT_NEAR(flight().maxEnginePower, 12000, 1);
  // Three more seconds at 2000 per second would reach 6000, but the power stops at 10000 after the
  // first and both flags are cleared.
  for (int i = 0; i < 150; ++i) {
    beginFrame(0.02f);
    flight().onFrame();
  }
  EXPECT_FLOAT_EQ(flight().maxEnginePower, 10000) << "rests at accl";
  EXPECT_FALSE(flight().boosting || flight().boostnow);
  flight().accelerate();
  EXPECT_FLOAT_EQ(flight().maxEnginePower, 8000) << "pressed again: back to normal";

  // Starting from normal power, the first press jumps to 14000 and the second, while the boost
  // still runs, cancels it.
  flight().accelerate();
  flight().accelerate();
  EXPECT_FLOAT_EQ(flight().maxEnginePower, 8000) << "twice in a row ends the boost";
  EXPECT_FALSE(flight().boosting);

  flight().accelerate();
  flight().normal();
  EXPECT_FLOAT_EQ(flight().maxEnginePower, 8000);
}

TEST_F(AeroplaneControllerTest, ReleaseFlagDropsTheBoostOnce) {
  flyingLoad();
  flight().accelerate();
  unaccel::unfly = true;
  // Both flags are raised so that the test can tell which one this controller clears. Clearing
  // `unfly` is what makes the drop happen once.
  unaccel::uncar = true;
  beginFrame(0.02f);
  flight().onFrame();
  EXPECT_FLOAT_EQ(flight().maxEnginePower, 8000);
  EXPECT_FALSE(flight().boostnow || flight().boosting);
  EXPECT_FALSE(unaccel::unfly);
  EXPECT_TRUE(unaccel::uncar) << "the drive controller's flag is its own";
}

TEST_F(AeroplaneControllerTest, BoostRoutineStartsTheDecayAfterItsDelay) {
  FlyingCarScene scene;
  scene.aeroplane["boosttime"] = 0.5f;
  flyingLoad(scene);
  // Set by hand because `accelerate` would raise `boosting` too, and the routine is what must
  // raise it here.
  flight().maxEnginePower = 14000;  // armed, not yet running
  flight().boostnow = true;
  ScriptClass<AeroplaneController>::info().operation("boost")->call(flight(), "");
  world().runFrames(20);  // 1/3 s at the default 60 frames per second
  EXPECT_FALSE(flight().boosting);
  EXPECT_FLOAT_EQ(flight().maxEnginePower, 14000);
  // Forty frames in all are about 0.67 s, past the 0.5 s delay, so the decay has begun.
  world().runFrames(20);
  EXPECT_TRUE(flight().boosting);
  EXPECT_LT(flight().maxEnginePower, 14000);

  flight().boostnow = false;  // not armed: the routine ends at once
  flight().boosting = false;
  flight().maxEnginePower = 8000;
  ScriptClass<AeroplaneController>::info().operation("boost")->call(flight(), "");
  world().runFrames(40);
  EXPECT_FALSE(flight().boosting);
}

TEST_F(AeroplaneControllerTest, AltitudeIsMeasuredFromBelowTheCar) {
  flyingLoad();
  move(0, 0);
  // The ground is at 0, so the result is the full height of the car's origin, wherever below the
  // car the measurement starts.
  EXPECT_NEAR(flight().Altitude, 50, 1e-3f);
}

}  // namespace
}  // namespace jr::test
