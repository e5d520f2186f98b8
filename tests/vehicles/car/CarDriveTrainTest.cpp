// The road car's drive train: gear choice and gear time factor, engine speed, the left/right
// split, drag and steering lock over speed, drive and reverse torque, the stabiliser.
#include "tests/vehicles/car/CarFixture.h"

namespace jr::test {
namespace {

class CarDriveTrainTest : public CarFixture {};

// Has to match the text the car logs. If the two drift apart, the test that expects 3 lines fails,
// but the one that expects 0 passes without proving anything.
constexpr const char* kNoCurveMessage =
    "You DID NOT CREATE any engine torque curve keys!, Please create 1 key at least...";

// Keys (0, 1.0), (60, 0.8), (120, 0.6), (180, 0.4): the gear is the highest key whose value
// lies above the curve at the previous step's speed.
TEST_F(CarDriveTrainTest, GearIsTheHighestKeyAboveTheCurveAtTheLastSpeed) {
  load();
  struct Case {
    float speed;
    int gearBefore;
    int gearAfter;
  };
  // At Speed 90 the curve lies near 0.7, so keys 0 and 1 are above it and the gear is 1; at 180
  // key 3 equals the curve's 0.4 and does not count. At 0 no key exceeds 1.0, so the gear stays as
  // it was. Past the last key, at 500, the curve holds 0.4.
  for (Case c : {Case{90, 0, 1}, Case{150, 0, 2}, Case{180, 0, 2}, Case{30, 2, 0}, Case{0, 3, 3},
                 Case{0, 1, 1}, Case{500, 0, 2}}) {
    SCOPED_TRACE(c.speed);
    car().Speed = c.speed;
    car().CurrentGear = c.gearBefore;
    carPhysicsStep();
    EXPECT_EQ(car().CurrentGear, c.gearAfter);
  }
}

// The key time belongs to the gear chosen in the same step. Speed 150 picks gear 2, the
// top-but-one key: 120 / 10 = 12, hence 1 - 12/540. Gear 3 is the last key and keeps its undivided
// 180; the test gets there by starting in it at Speed 0, where the gear does not change.
TEST_F(CarDriveTrainTest, GearTimeFactorShrinksWithTheGearsKeyTime) {
  load();
  struct Case {
    float speed;
    int gearBefore;
    float factor;
  };
  // -60/540 + 1 in gear 1; the top-but-one key's time is divided by gearShiftRate first.
  for (Case c : {Case{90, 0, 1 - 60.0f / 540}, Case{150, 0, 1 - 12.0f / 540}, Case{0, 0, 1},
                 Case{0, 3, 1 - 180.0f / 540}}) {
    SCOPED_TRACE(c.speed);
    car().Speed = c.speed;
    car().CurrentGear = c.gearBefore;
    carPhysicsStep();
    EXPECT_NEAR(car().gearTimeMultiplier, c.factor, 1e-5f);
  }
}

// Throttle 1 gives 1000 × 0.8 × 0.889 + 1000, about 1711. At -0.5 the right wheel adds nothing and
// the left counts at half, so 250 replaces the first 1000 and the result is about 1178.
TEST_F(CarDriveTrainTest, EngineSpeedComesFromTheFrontWheelsThroughTheGear) {
  load();
  struct Case {
    float throttle;
    float expectedRpm;
  };
  // Gear 1 at Speed 90: ratio 0.8, factor 1 - 60/540. The right wheel counts throttle only.
  for (Case c : {Case{1, 1000 * 0.8f * (1 - 60.0f / 540) + 1000},
                 Case{-0.5f, 250 * 0.8f * (1 - 60.0f / 540) + 1000}, Case{0, 1000}}) {
    SCOPED_TRACE(c.throttle);
    setRpm("FL", 100);
    setRpm("FR", 100);
    car().Speed = 90;
    car().motorInput = c.throttle;
    carPhysicsStep();
    EXPECT_NEAR(car().EngineRPM, c.expectedRpm, 0.05f);
  }
}

TEST_F(CarDriveTrainTest, DifferentialSplitsByRearWheelSpeed) {
  load();
  struct Case {
    float rearRight, rearLeft;
    bool enabled;
    float difference, right, left;
  };
  // The expected ratios fit 1 - 95 / (sum of both speeds) on the slower side: 1 - 95/300 = 205/300
  // and 1 - 95/600 = 505/600. In the second, the real difference of 400 is held at 100.
  for (Case c :
       {Case{100, 100, true, 0, 1, 1}, Case{200, 100, true, 100, 1, 205.0f / 300},
        Case{100, 200, true, -100, 205.0f / 300, 1}, Case{500, 100, true, 100, 1, 505.0f / 600},
        Case{0, 0, true, 0, 1, 1}, Case{200, 100, false, 0, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.rearRight << " / " << c.rearLeft);
    car().useDifferantial = c.enabled;
    car().differantialDifference = 0;
    setRpm("RR", c.rearRight);
    setRpm("RL", c.rearLeft);
    carPhysicsStep();
    EXPECT_NEAR(car().differantialDifference, c.difference, 1e-3f);
    EXPECT_NEAR(car().differantialRatioRight, c.right, 1e-4f);
    EXPECT_NEAR(car().differantialRatioLeft, c.left, 1e-4f);
  }
}

TEST_F(CarDriveTrainTest, SlowerInnerWheelGetsLessTorqueOnTheDrivenAxle) {
  load({.fields = {{"_wheelTypeChoise", 1}}});
  setRpm("RR", 200);
  setRpm("RL", 100);
  car().motorInput = 1;
  car().Speed = 0;
  carPhysicsStep();
  EXPECT_NEAR(wheel("RR").motorTorque(), 600, 0.01f);
  EXPECT_NEAR(wheel("RL").motorTorque(), 600 * 205.0f / 300, 0.01f);
  EXPECT_EQ(wheel("FL").motorTorque(), 0);
}

TEST_F(CarDriveTrainTest, DragFollowsAccelerationBelowSpeedHundred) {
  load();
  struct Case {
    float velocity, accelerationWanted, drag;
  };
  // Speed is three times the velocity, so 33 is Speed 99 and 33.34 just over 100, where drag falls
  // to 0.04 at the same acceleration. Below that, 15 gives 0.5, 45 stops at the cap of 1 and
  // slowing down gives 0.
  for (Case c : {Case{33, 45, 1}, Case{10, 15, 0.5f}, Case{10, -20, 0}, Case{33.34f, 45, 0.04f},
                 Case{50, 0, 0.04f}}) {
    SCOPED_TRACE(c.velocity);
    setForwardVelocity(c.velocity);
    // Solves acceleration = (velocity - lastVelocity) / 0.03 for the earlier velocity: 33 with 45
    // wanted needs 31.65.
    car().lastVelocity = c.velocity - c.accelerationWanted * 0.03f;
    carPhysicsStep();
    EXPECT_NEAR(car().acceleration, c.accelerationWanted, 0.01f);
    EXPECT_NEAR(car().lastVelocity, c.velocity, 1e-3f);
    EXPECT_NEAR(carObject().body().drag(), c.drag, 1e-3f);
  }
}

// One step closes 15 % of the gap: at Speed 10 the target is 30, so 20 becomes 20 + 10 × 0.15 =
// 21.5.
TEST_F(CarDriveTrainTest, SteeringLockEasesTowardsTheTargetForTheSpeed) {
  load();
  struct Case {
    float velocity, lockBefore, lockAfter;
  };
  // defSteerAngle 20: 1.5 × below Speed 40, 20 up to 80, HighSpeedSteerAngle 10 above.
  for (Case c : {Case{10.0f / 3, 20, 21.5f}, Case{20, 20, 20}, Case{20, 30, 28.5f},
                 Case{30, 20, 18.5f}, Case{0, 30, 30}}) {
    SCOPED_TRACE(c.velocity);
    setForwardVelocity(c.velocity);
    car().SteerAngle = c.lockBefore;
    carPhysicsStep();
    EXPECT_NEAR(car().SteerAngle, c.lockAfter, 1e-4f);
  }
}

TEST_F(CarDriveTrainTest, DriveAndReverseTorqueOfTheDrivenAxle) {
  struct Case {
    const char* what;
    int wheelType;
    float throttle, frontLeftRpm, velocity;
    float driven;  // torque of both driven wheels
  };
  // Velocity 60 is Speed 180, where the curve gives 0.4. Velocity 5 is Speed 15, still below 30,
  // so in that row it is the front left wheel's 60 rpm that withholds reverse torque. At Speed 30
  // the torque is gone but reversing stays true.
  for (Case c : {Case{"full throttle from rest", 0, 1, 0, 0, 600},
                 Case{"at maxSpeed still driven", 0, 1, 0, 60, 600 * 0.4f},
                 Case{"above maxSpeed", 0, 1, 0, 60.1f, 0},
                 Case{"reverse from standstill", 0, -1, 0, 0, -200},
                 Case{"reverse at Speed 30", 0, -1, 0, 10, 0},
                 Case{"braking while rolling forward", 0, -1, 60, 5, 0},
                 Case{"rear drive reverses the rear axle", 1, -1, 0, 0, -200}}) {
    SCOPED_TRACE(c.what);
    load({.fields = {{"_wheelTypeChoise", c.wheelType}}});
    setRpm("FL", c.frontLeftRpm);
    setForwardVelocity(c.velocity);
    car().motorInput = c.throttle;
    carPhysicsStep();
    const char* driven[2] = {"FL", "FR"};
    const char* idle[2] = {"RL", "RR"};
    if (c.wheelType == 1) std::swap(driven, idle);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(wheel(driven[i]).motorTorque(), c.driven, 0.01f) << driven[i];
      EXPECT_EQ(wheel(idle[i]).motorTorque(), 0) << idle[i];
    }
    EXPECT_EQ(car().reversing, c.throttle < 0 && c.frontLeftRpm < 50);
  }
}

TEST_F(CarDriveTrainTest, CurveWithFewerThanTwoKeysIsReportedEveryStepAndStillDrives) {
  for (Json curve : {Json::array({Json::array({0, 1.0})}), Json::array()}) {
    SCOPED_TRACE(curve.dump());
    load({.fields = {{"EngineTorqueCurve", curve}}});
    // A step acts on the input read in the step before: motorInput covers the first step, the axis
    // the two after it.
    car().motorInput = 1;
    world().input().setAxis("Vertical", 1);
    carPhysicsStep(3);
    EXPECT_EQ(world().log().count(kNoCurveMessage), 3);
    EXPECT_EQ(car().gearTimeMultiplier, 1);
    EXPECT_EQ(car().EngineRPM, car().MinEngineRPM);  // wheels at rest
    EXPECT_NEAR(wheel("FL").motorTorque(), curve.empty() ? 0 : 600, 0.01f);
  }
}

TEST_F(CarDriveTrainTest, CurveMessageStopsWhileTheCarIsNotControlled) {
  load({.fields = {{"EngineTorqueCurve", Json::array({Json::array({0, 1.0})})}}});
  car().canControl = false;
  carPhysicsStep(3);
  EXPECT_EQ(world().log().count(kNoCurveMessage), 0);
}

TEST_F(CarDriveTrainTest, StabiliserYawsWithThrottleTimesSteering) {
  struct Case {
    float throttle;
    float yawSign;
  };
  for (Case c : {Case{1, 1}, Case{-1, -1}, Case{0, 0}}) {
    SCOPED_TRACE(c.throttle);
    load({.carPosition = {0, 20, 0}});  // in the air: no tyre holds the yaw
    world().input().setAxis("Vertical", c.throttle);
    world().input().setAxis("Horizontal", 1);
    world().runSeconds(0.3f);
    float yawRate = carObject().body().angularVelocity().y;
    if (c.yawSign == 0) {
      EXPECT_NEAR(yawRate, 0, 1e-3f);
    } else {
      // Multiplying by the sign lets one check serve both directions: with throttle -1, a yaw rate
      // of -0.2 becomes 0.2.
      EXPECT_GT(yawRate * c.yawSign, 0.05f);
    }
  }
}

}  // namespace
}  // namespace jr::test
