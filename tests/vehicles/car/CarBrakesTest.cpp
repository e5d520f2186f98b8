// The road car's brakes and grip: holding, service and hand brake torques, and the sideways
// stiffness the handbrake drops and drift mode eases.
#include "tests/vehicles/car/CarFixture.h"

namespace jr::test {
namespace {

class CarBrakesTest : public CarFixture {
 protected:
  float stiffness(const char* name) { return wheel(name).sidewaysFriction().stiffness; }
};

TEST_F(CarBrakesTest, BrakeTorqueFollowsInputAndRollingDirection) {
  load();
  struct Case {
    const char* what;
    float input, frontLeftRpm;
    float torque;  // on all four main wheels
  };
  for (Case c :
       {Case{"no throttle holds the car", 0, 0, 20}, Case{"no throttle while rolling", 0, 300, 20},
        Case{"half brake rolling forward", -0.5f, 100, 100},
        Case{"full brake rolling forward", -1, 1, 200}, Case{"reverse from standstill", -1, 0, 0},
        Case{"reverse while rolling back", -1, -40, 0}, Case{"throttle", 0.3f, 100, 0}}) {
    SCOPED_TRACE(c.what);
    setRpm("FL", c.frontLeftRpm);
    car().motorInput = c.input;
    carPhysicsStep();
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
      EXPECT_FLOAT_EQ(wheel(w).brakeTorque(), c.torque) << w;
    }
  }
}

TEST_F(CarBrakesTest, BrakesActOnTheInputReadInTheStepBefore) {
  load();
  setRpm("FL", 100);
  world().input().setAxis("Vertical", -0.5f);
  carPhysicsStep();
  EXPECT_FLOAT_EQ(wheel("FR").brakeTorque(), 20);  // still the holding brake of input 0
  EXPECT_FLOAT_EQ(car().motorInput, -0.5f);
  carPhysicsStep();
  EXPECT_FLOAT_EQ(wheel("FR").brakeTorque(), 100);
}

TEST_F(CarBrakesTest, HandbrakeBrakesTheRearHardAndDropsAllGripAtOnce) {
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "Jump held" : "second request");
    load();
    if (byButton) {
      world().input().setButton("Jump", true);
    } else {
      car().andHandBrake = true;
    }
    car().motorInput = 1;  // the handbrake wins over throttle
    carPhysicsStep();
    EXPECT_FLOAT_EQ(wheel("RL").brakeTorque(), 200);
    EXPECT_FLOAT_EQ(wheel("RR").brakeTorque(), 200);
    EXPECT_FLOAT_EQ(wheel("FL").brakeTorque(), 100);
    EXPECT_FLOAT_EQ(wheel("FR").brakeTorque(), 100);
    for (const char* w : {"FL", "FR", "RL", "RR"}) EXPECT_FLOAT_EQ(stiffness(w), 0.1f) << w;
    // The other points of the curve stay as the scene gave them.
    EXPECT_FLOAT_EQ(wheel("RL").sidewaysFriction().asymptoteValue, 0.75f);
  }
}

TEST_F(CarBrakesTest, GripRecoversAfterTheHandbrakeAtTheModesRate) {
  struct Case {
    const char* what;
    bool driftMode;
    float steer;
    float rearAfter, frontAfter;
  };
  // From 0.1 towards 1.0: 6 % of the gap per step, 3 % in drift mode without steering; in
  // drift mode with steering the rear stays at the drift target 0.1.
  for (Case c : {Case{"normal", false, 0, 0.1f + 0.9f * 0.06f, 0.1f + 0.9f * 0.06f},
                 Case{"normal, steering", false, 1, 0.1f + 0.9f * 0.06f, 0.1f + 0.9f * 0.06f},
                 Case{"drift mode, straight", true, 0, 0.1f + 0.9f * 0.03f, 0.1f + 0.9f * 0.03f},
                 Case{"drift mode, steering", true, -0.5f, 0.1f, 0.1f + 0.9f * 0.06f}}) {
    SCOPED_TRACE(c.what);
    load({.fields = {{"driftMode", c.driftMode}, {"handbrakeStiffness", 0.1}}});
    world().input().setButton("Jump", true);
    carPhysicsStep();
    world().input().setButton("Jump", false);
    world().input().setAxis("Horizontal", c.steer);
    car().steerInput = c.steer;
    carPhysicsStep();
    EXPECT_NEAR(stiffness("RL"), c.rearAfter, 1e-5f);
    EXPECT_NEAR(stiffness("RR"), c.rearAfter, 1e-5f);
    EXPECT_NEAR(stiffness("FL"), c.frontAfter, 1e-5f);
    EXPECT_NEAR(stiffness("FR"), c.frontAfter, 1e-5f);
  }
}

TEST_F(CarBrakesTest, DriftModeLoosensTheRearWhileSteering) {
  load({.fields = {{"driftMode", true}}});
  world().input().setAxis("Horizontal", 1);
  car().steerInput = 1;
  carPhysicsStep();
  EXPECT_NEAR(stiffness("RL"), 1.0f + (0.1f - 1.0f) * 0.06f, 1e-5f);  // 0.946
  EXPECT_NEAR(stiffness("FL"), 1.0f, 1e-6f);
  carPhysicsStep(200);
  EXPECT_NEAR(stiffness("RR"), 0.1f, 1e-3f);
  EXPECT_NEAR(car().RearRightFriction.stiffness, stiffness("RR"), 1e-6f);
}

}  // namespace
}  // namespace jr::test
