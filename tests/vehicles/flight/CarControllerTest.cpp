/*
 * Steps the drive controller by hand and checks what it writes to its own fields and to the
 * wheels. A test loads a car, sets speed, levels or mode name directly, calls Move through step()
 * or a frame through onFrame(), and reads the result back. No world frame runs after load(), so a
 * velocity set by a test stays put over many steps, while steering, throttle and gear carry over
 * from one step to the next. Tests with several cases therefore reload the car or overwrite the
 * state that a case depends on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/vehicles/flight/FlyingCarFixture.h"
#include "vehicles/flight/grounded.h"
#include "vehicles/flight/unaccel.h"

namespace jr::test {
namespace {

class CarControllerTest : public FlyingCarFixture {
 protected:
  void step(float steer, float pedal) {
    inPhysicsStep([&] { drive().Move(steer, pedal); });
  }
};

TEST_F(CarControllerTest, GearThresholdsFollowTheBias) {
  // The expected values mix t with its curve by the weight |1 − 2 × bias|, which is 0.6 for both
  // outer cases. At the first inner edge t is 0.2: 0.2 − 0.6 × (0.2 − 0.008) = 0.0848, and 0.2 +
  // 0.6 × (0.488 − 0.2) = 0.3728.
  struct Case {
    float bias;
    std::vector<float> expected;
  };
  // Bias 0.2 packs the low gears (t towards t³), 0.8 the high ones (t towards 1 − (1 − t)³).
  const Case cases[] = {{0.2f, {0, 0.0848f, 0.1984f, 0.3696f, 0.6272f, 1}},
                        {0.5f, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
                        {0.8f, {0, 0.3728f, 0.6304f, 0.8016f, 0.9152f, 1}}};
  for (const Case& c : cases) {
    FlyingCarScene scene;
    scene.controller["advanced"] = {{"gearDistributionBias", c.bias}};
    load(scene);
    // Five gears have six edges. The size is asserted, not just expected, because the loop below
    // indexes up to it.
    ASSERT_EQ(drive().gearDistribution.size(), c.expected.size()) << "bias " << c.bias;
    for (size_t g = 0; g < c.expected.size(); ++g)
      EXPECT_NEAR(drive().gearDistribution[g], c.expected[g], 1e-4f)
          << "bias " << c.bias << " gear " << g;
  }
}

TEST_F(CarControllerTest, SetUpFindsTheWheelsAndStartsAtNormalLevels) {
  FlyingCarScene scene;
  scene.controller["maxSpeed"] = 50;  // the scene's top speed sets the small speeds
  load(scene);
  EXPECT_EQ(drive().wheels.size(), 4u);
  // 2.5 is 5 % of the scene's 50 and 15 is 30 % of it, so both are derived before maxSpeed is
  // overwritten with deffaultsp.
  EXPECT_FLOAT_EQ(drive().smallSpeed, 2.5f);
  EXPECT_FLOAT_EQ(drive().maxReversingSpeed, 15);
  EXPECT_FLOAT_EQ(drive().maxSpeed, 30);    // deffaultsp
  EXPECT_FLOAT_EQ(drive().maxTorque, 400);  // deffault
  EXPECT_TRUE(carObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(body().centerOfMass().y, 0.25f);
}

TEST_F(CarControllerTest, TorqueAndSpeedLevelsAcrossModesAndButtons) {
  // deffault 400 / accl 700, deffaultsp 30 / acclsp 45.
  struct Case {
    const char* what;
    float torque, speed;  // levels before
    const char* name;     // the car's name during the action
    int action;           // 0 one physics step, 1 accelerate(), 2 normal(), 3 release flag + frame
    float expectTorque, expectSpeed;
    const char* expectName;
  };
  // Fly levels are the boost levels plus 0.1. That small difference tells a level raised by the
  // mode from one raised by the button: in drive mode 700.1 falls back to 400 while 700 stays.
  const Case cases[] = {
      {"boost from normal", 400, 30, "_Car", 1, 700, 45, "_Car"},
      {"boost off again", 700, 45, "_Car", 1, 400, 30, "_Car"},
      {"fly mode raises normal levels", 400, 30, "_FlyCar", 0, 700.1f, 45.1f, "_FlyCar"},
      {"fly mode keeps boosted levels", 700, 45, "_FlyCar", 0, 700, 45, "_FlyCar"},
      {"drive mode drops fly levels", 700.1f, 45.1f, "_Car", 0, 400, 30, "_Car"},
      {"drive mode keeps boost", 700, 45, "_Car", 0, 700, 45, "_Car"},
      {"boost pressed at fly levels", 700.1f, 45.1f, "_FlyCar", 1, 700, 45, "_FlyCar"},
      {"normal drops a raised level", 700.1f, 45.1f, "_FlyCar", 2, 700, 45, "_Car"},
      {"normal at normal does nothing", 400, 30, "_FlyCar", 2, 400, 30, "_FlyCar"},
      {"release drops boost", 700, 45, "_FlyCar", 3, 400, 30, "_Car"},
      {"release leaves fly levels", 700.1f, 45.1f, "_FlyCar", 3, 700.1f, 45.1f, "_Car"},
      {"release at normal", 400, 30, "_Car", 3, 400, 30, "_Car"},
  };
  load();
  for (const Case& c : cases) {
    // One car serves all the cases, so the name and both levels are set anew before each action.
    carObject().setName(c.name);
    drive().maxTorque = c.torque;
    drive().maxSpeed = c.speed;
    switch (c.action) {
      case 0:
        step(0, 0);
        break;
      case 1:
        drive().accelerate();
        break;
      case 2:
        drive().normal();
        break;
      default:
        // The flag is static and onFrame() has to clear it; left true, it would act again in a
        // later frame. The release renames the car at once but leaves 700.1 alone, which the next
        // drive mode step then drops.
        unaccel::uncar = true;
        beginFrame(0.02f);
        drive().onFrame();
        EXPECT_FALSE(unaccel::uncar) << c.what;
    }
    EXPECT_EQ(carObject().name(), c.expectName) << c.what;
    EXPECT_FLOAT_EQ(drive().maxTorque, c.expectTorque) << c.what;
    EXPECT_FLOAT_EQ(drive().maxSpeed, c.expectSpeed) << c.what;
  }
}

TEST_F(CarControllerTest, BrakePedalBrakesAboveSmallSpeedAndReversesBelow) {
  load();
  const float small = drive().smallSpeed;  // 1.5 m/s
  struct Case {
    float speed, pedal;
    float brake;
    bool reversing;
    float throttleSign;
  };
  // With small at 1.5, a speed of 1.6 still brakes and 1.49 reverses. It works in both directions:
  // while rolling back at 10 m/s a positive pedal brakes too.
  const Case cases[] = {{10, -1, 1, false, 0},
                        {small + 0.1f, -0.5f, 0.5f, false, 0},
                        {small - 0.01f, -1, 0, true, -1},
                        {0, -1, 0, true, -1},
                        {-10, 1, 1, false, 0},
                        {0, 1, 0, false, 1}};
  for (const Case& c : cases) {
    // The throttle ramps from its last value, so it is zeroed to make the change of one step
    // readable: 2 per second × 0.02 s = 0.04.
    drive().AccelInput = 0;
    setForwardVelocity(c.speed);
    step(0, c.pedal);
    EXPECT_FLOAT_EQ(drive().BrakeInput, c.brake) << "speed " << c.speed << " pedal " << c.pedal;
    EXPECT_EQ(drive().reversing, c.reversing) << "speed " << c.speed;
    EXPECT_FLOAT_EQ(drive().AccelInput, c.throttleSign * 0.02f * 2) << "speed " << c.speed;
    EXPECT_FLOAT_EQ(wheelObject("RL").wheel().brakeTorque(), 1500 * c.brake);
  }
}

TEST_F(CarControllerTest, SteeringNarrowsWithSpeedAndCentresFaster) {
  load();
  // At 200° per second a step turns 4°, so the lock of 28° is reached after seven steps and the
  // others show that it holds.
  for (int i = 0; i < 50; ++i) step(1, 0);
  EXPECT_FLOAT_EQ(drive().CurrentSteerAngle, 28);  // full lock at rest
  EXPECT_FLOAT_EQ(wheelObject("FL").wheel().steerAngle(), 28);
  EXPECT_FLOAT_EQ(wheelObject("RL").wheel().steerAngle(), 0);  // not steerable
  step(0, 0);  // back to centre at twice the rate: 200 × 2 × 0.02
  EXPECT_FLOAT_EQ(drive().CurrentSteerAngle, 28 - 8);
  step(-1, 0);  // across centre at four times the rate
  EXPECT_FLOAT_EQ(drive().CurrentSteerAngle, 20 - 16);
  EXPECT_FLOAT_EQ(wheelObject("FL").wheel().steerAngle(), 4);
  EXPECT_FLOAT_EQ(wheelObject("FR").wheel().steerAngle(), 4) << "both front wheels alike";

  setForwardVelocity(30);  // top speed: the limit shrinks to 23 %
  // Starts from the 4° left above and climbs to the narrower limit, 28 × 0.23 = 6.44°.
  for (int i = 0; i < 50; ++i) step(1, 0);
  EXPECT_NEAR(drive().CurrentSteerAngle, 28 * 0.23f, 1e-4f);
}

TEST_F(CarControllerTest, MotorTorqueFadesFromMaxTowardsMinWithSpeed) {
  load();
  // Full throttle is set beforehand because one step alone would raise it by just 0.04.
  drive().AccelInput = 1;
  step(0, 1);
  EXPECT_FLOAT_EQ(wheelObject("RL").wheel().motorTorque(), 400);
  EXPECT_FLOAT_EQ(wheelObject("FL").wheel().motorTorque(), 0);  // not powered
  setForwardVelocity(15);                                       // speed factor 0.5, curved 0.75
  step(0, 1);
  // 400 − 300 × 0.75 = 175 at half speed, below the 250 that a straight line would give.
  EXPECT_NEAR(wheelObject("RL").wheel().motorTorque(), 400 + (100 - 400) * 0.75f, 1e-2f);
  setForwardVelocity(40);  // beyond top speed no torque is left
  step(0, 1);
  EXPECT_FLOAT_EQ(wheelObject("RL").wheel().motorTorque(), 0);
}

TEST_F(CarControllerTest, GearsStepOnePerPhysicsStepAndHoldWhileSkidding) {
  load();
  setForwardVelocity(29);  // speed factor 0.967: top gear
  step(0, 1);
  EXPECT_EQ(drive().GearNum, 1);
  // Far more steps than gears, to show that the climb stops at the top one.
  for (int i = 0; i < 10; ++i) step(0, 1);
  EXPECT_EQ(drive().GearNum, 4);  // numGears − 1 at most
  // 2 of 30 is a speed factor of 0.067, well below the range of gear 4.
  setForwardVelocity(2);
  step(0, 1);
  EXPECT_EQ(drive().GearNum, 3);  // one step down at a time

  // A fresh car is back in gear 0, so any upshift would show.
  load();
  setForwardVelocity(29);
  // The mean and the wheels' own factors are both set high, so the mean stays high even if the
  // step works it out again from the wheels.
  drive().AvgSkid = 0.5f;
  for (auto* w : drive().wheels) w->SkidFactor = 0.5f;
  step(0, 1);
  EXPECT_EQ(drive().GearNum, 0) << "no upshift above skidGearLockFactor";
}

TEST_F(CarControllerTest, FlyModeDrivesTheWheelsOnlyOnTheGroundAndSlowly) {
  struct Case {
    bool grounded;
    float speedo;
    bool drives;
  };
  // A speed value of exactly 40 already counts as too fast, and off the ground even 0 does not
  // drive the wheels.
  const Case cases[] = {{true, 39.9f, true}, {true, 40, false}, {false, 0, false}};
  for (const Case& c : cases) {
    FlyingCarScene scene;
    scene.carName = "_FlyCar";
    load(scene);
    // Set again after each load(), because the flag is static and outlives the scene of the case
    // before.
    grounded::groundeds = c.grounded;
    drive().speedo = c.speedo;
    drive().AccelInput = 1;
    // 123 is a marker: still there after the step, it shows that the wheel's torque was not
    // written.
    wheelObject("RL").wheel().setMotorTorque(123);
    step(1, 1);
    EXPECT_EQ(wheelObject("RL").wheel().motorTorque() != 123, c.drives)
        << "grounded " << c.grounded << " speedo " << c.speedo;
    EXPECT_EQ(drive().CurrentSteerAngle != 0, c.drives);
    EXPECT_FLOAT_EQ(drive().maxTorque, 700.1f) << "fly levels are raised whatever the wheels do";
  }
}

TEST_F(CarControllerTest, SpeedValueIsTwiceTheForwardSpeed) {
  load();
  // The sign is kept, so reversing at 3 m/s reads −6.
  setForwardVelocity(-3);
  step(0, 0);
  beginFrame(0.02f);
  drive().onFrame();
  EXPECT_NEAR(drive().CurrentSpeed, -3, 1e-4f);
  EXPECT_NEAR(drive().speedo, -6, 1e-4f);
}

TEST_F(CarControllerTest, MeanRpmFactorIsZeroWithoutPoweredWheels) {
  FlyingCarScene scene;
  // The front wheels are unpowered by default, so none is left to average over. Dividing zero by
  // that count would give NaN and could spread into GearFactor.
  scene.rearPowered = false;
  load(scene);
  // Unpowered wheels that spin must not count towards the mean.
  for (auto* w : drive().wheels) w->Rpm = 500;
  step(0, 1);
  EXPECT_EQ(drive().AvgPowerWheelRpmFactor, 0);
  EXPECT_FALSE(std::isnan(drive().GearFactor));

  load();
  for (auto* w : drive().wheels) w->Rpm = w->MaxRpm / 2;
  step(0, 1);
  EXPECT_FLOAT_EQ(drive().AvgPowerWheelRpmFactor, 0.5f);
}

TEST_F(CarControllerTest, ImmobilizedCarIgnoresThePedal) {
  load();
  drive().Immobilize();
  step(0, 1);
  EXPECT_FLOAT_EQ(drive().AccelInput, 0);
  drive().Reset();
  step(0, 1);
  EXPECT_GT(drive().AccelInput, 0);
}

TEST_F(CarControllerTest, BadTuningValuesAreLoadErrors) {
  // One case for each kind of mistake: a misspelt name, a number out of range and a value of the
  // wrong type.
  const std::pair<Json, const char*> cases[] = {
      {{{"numGear", 5}}, "unknown tuning value \"numGear\""},
      {{{"numGears", 0}}, "numGears must be at least 1"},
      {{{"downForce", "lots"}}, "expected a number in \"downForce\""}};
  for (const auto& [advanced, message] : cases) {
    FlyingCarScene scene;
    scene.controller["advanced"] = advanced;
    // load() asserts that its scene starts, so a scene meant to fail gets a world of its own.
    EngineWorld w(quietOptions());
    w.log().setSink({});
    w.addSceneSource("bad", sceneJson(scene).dump());
    EXPECT_FALSE(w.startScene("bad"));
    EXPECT_NE(w.lastLoadError().find("CarController.advanced"), std::string::npos)
        << w.lastLoadError();
    EXPECT_NE(w.lastLoadError().find(message), std::string::npos) << w.lastLoadError();
  }
}

}  // namespace
}  // namespace jr::test
