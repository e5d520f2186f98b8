/*
 * Exercises one wheel at a time: a test loads the car, sets torque, velocity or skid values by
 * hand, steps the wheel's physics handler and reads what it left behind. In a step, burnout,
 * spin-out and side slide become grip and then friction stiffness, rpm becomes the model's spin
 * angle, and a ground probe renews contact and spring values. Some of these carry over to the next
 * step, so the order of setting and stepping matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/physics/WheelProbe.h"
#include "tests/vehicles/flight/FlyingCarFixture.h"

namespace jr::test {
namespace {

class WheelTest : public FlyingCarFixture {
 protected:
  void wheelStep(Wheel& w) {
    inPhysicsStep([&] { w.onPhysicsStep(); });
  }
};

TEST_F(WheelTest, SetUpReadsTheCarAndTheFrictionAndMakesOneTrailParent) {
  load();
  Wheel& w = wheel("RL");
  EXPECT_EQ(w.car, &drive());
  EXPECT_EQ(w.rb.ref(), body().ref());
  EXPECT_TRUE(w.skidSmokeSystem);
  EXPECT_FLOAT_EQ(w.sidewaysStiffness, 1.0f);
  EXPECT_FLOAT_EQ(w.forwardStiffness, 1.0f);  // 5 × 0.2
  // The circumference is 2π × 0.3 = 1.885, so 30 / 1.885 = 15.9 turns a second, or 954.9 a minute.
  EXPECT_NEAR(w.MaxRpm, 30 / (2 * std::numbers::pi_v<float> * 0.3f) * 60, 1e-3f);
  EXPECT_EQ(world().findAll("Skid Trails - Detached").size(), 1u);
  EXPECT_EQ(Wheel::skidTrailsDetachedParent.object().name(), "Skid Trails - Detached");
}

TEST_F(WheelTest, GripFollowsBurnoutSideSlideAndSpringCompression) {
  struct Case {
    const char* what;
    const char* wheelName;  // RL is powered, FL is not
    float torque;           // motor torque on the physics wheel, maxTorque is 400
    Vec3 velocity;          // of the body
    float burnout, burnoutGrip, sideSlideGrip;
  };
  const Case cases[] = {
      {"full torque burns out a quarter", "RL", 400, {}, 0.25f, 0.9f, 1},
      {"below the tendency no burnout", "RL", 200, {}, -0.375f, 1, 1},
      {"unpowered wheels never burn out", "FL", 400, {}, 0, 1, 1},
      {"side slide at rest", "FL", 0, {5, 0, 0}, 0, 1, 1 - 0.5f * (5 * 10 / 30.0f * 0.5f)},
      {"full side slide", "FL", 0, {20, 0, 0}, 0, 1, 0.5f},
  };
  for (const Case& c : cases) {
    // Side slide fades slowly, so a car kept from the case before would bring its slide along.
    load();
    Wheel& w = wheel(c.wheelName);
    wheelObject(c.wheelName).wheel().setMotorTorque(c.torque);
    body().setVelocity(c.velocity);
    w.springCompression = 0.4f;  // grip modifier (0.4 + 0.6)² = 1
    wheelStep(w);
    EXPECT_NEAR(w.burnoutFactor, c.burnout, 1e-5f) << c.what;
    EXPECT_NEAR(w.burnoutGrip, c.burnoutGrip, 1e-5f) << c.what;
    EXPECT_NEAR(w.sideSlideGrip, c.sideSlideGrip, 1e-5f) << c.what;
    EXPECT_FLOAT_EQ(w.minGrip, std::min({w.burnoutGrip, w.spinoutGrip, w.sideSlideGrip}));
    const SuspensionWheel wc = wheelObject(c.wheelName).wheel();
    // Sideways friction takes the lowest of the three grips, forward friction the burnout grip
    // alone.
    EXPECT_NEAR(wc.sidewaysFriction().stiffness, w.minGrip * 1.0f, 1e-5f) << c.what;
    EXPECT_NEAR(wc.forwardFriction().stiffness, 1.0f * w.burnoutGrip, 1e-5f) << c.what;
  }

  load();
  Wheel& w = wheel("FL");
  // The stiffness uses the compression from before the step, although the step's own probe then
  // writes a new one.
  w.springCompression = 0;  // an unloaded spring: (0 + 0.6)² of the grip
  wheelStep(w);
  EXPECT_NEAR(wheelObject("FL").wheel().sidewaysFriction().stiffness, 0.36f, 1e-5f);
}

// A rising slide is taken over whole in one step; a falling one covers 0.02 of the way, so from 1
// towards 0 it reaches 0.98.
TEST_F(WheelTest, SideSlideRisesAtOnceAndFallsSlowly) {
  load();
  Wheel& w = wheel("FL");
  body().setVelocity({20, 0, 0});
  wheelStep(w);
  EXPECT_FLOAT_EQ(w.sideSlideFactor, 1);
  body().setVelocity({});
  wheelStep(w);
  EXPECT_NEAR(w.sideSlideFactor, 1 - 0.02f, 1e-5f);  // Lerp towards 0 by dt
}

// One radian per second is 57.29578 degrees, and the expected 0.573 is a hundredth of that at full
// throttle. With a speed factor of zero the unpowered wheel has nothing to scale the turn rate by.
TEST_F(WheelTest, SpinOutFollowsTheTurnRateScaledBySpeedAndThrottle) {
  load();
  Wheel& front = wheel("FL");
  Wheel& rear = wheel("RL");
  body().setAngularVelocity({0, 1, 0});  // 57.3° per second
  drive().SpeedFactor = 0;
  drive().AccelInput = 1;
  wheelStep(front);
  wheelStep(rear);
  EXPECT_FLOAT_EQ(front.spinoutFactor, 0) << "unpowered: speed factor alone";
  EXPECT_NEAR(rear.spinoutFactor, 0.5729578f, 1e-4f) << "powered: plus the throttle";
}

// The burnout speed is 6 / 1.885 × 60 = 191 rpm, weighted by the burnout factor 0.25 to 47.7. That
// wins over a wheel standing still, but not over one turning at 500.
TEST_F(WheelTest, BurnoutRaisesTheReportedRpm) {
  load();
  Wheel& w = wheel("RL");
  wheelObject("RL").wheel().setMotorTorque(400);
  ASSERT_TRUE(WheelProbe::setRpm(wheelObject("RL").wheel(), 0));
  wheelStep(w);
  const float burnoutRpm = 30 * 0.2f / (2 * std::numbers::pi_v<float> * 0.3f) * 60;
  EXPECT_NEAR(w.burnoutRpm, burnoutRpm, 1e-3f);
  EXPECT_NEAR(w.Rpm, burnoutRpm * 0.25f, 1e-3f);
  ASSERT_TRUE(WheelProbe::setRpm(wheelObject("RL").wheel(), 500));
  wheelStep(w);
  EXPECT_FLOAT_EQ(w.Rpm, 500) << "a faster wheel reports its own rpm";
}

TEST_F(WheelTest, FarWheelsProbeTheGroundOnlySomeSteps) {
  struct Case {
    float cameraDistance;  // from the car, loQualDist 10
    float minShare, maxShare;
  };
  // At 5, inside loQualDist, each step probes. At 15 the band surrounds 10 / 15 = 0.667; at 100 it
  // lies round 0.2, above 10 / 100, so the share does not keep falling in proportion.
  const Case cases[] = {{5, 1, 1}, {15, 0.62f, 0.72f}, {100, 0.16f, 0.24f}};
  for (const Case& c : cases) {
    FlyingCarScene scene;
    scene.wheel["loQualDist"] = 10;
    scene.cameraPosition = {0, 0.45f, -1.3f - c.cameraDistance};
    load(scene);
    Wheel& w = wheel("RL");
    int probed = 0;
    const int steps = 2000;
    for (int i = 0; i < steps; ++i) {
      w.OnGround = false;  // only a probe sets it again
      const float spinBefore = w.spinAngle;
      ASSERT_TRUE(WheelProbe::setRpm(wheelObject("RL").wheel(), 100));
      wheelStep(w);
      EXPECT_NE(w.spinAngle, spinBefore) << "the spin always runs";
      if (w.OnGround) ++probed;
    }
    const float share = static_cast<float>(probed) / steps;
    EXPECT_GE(share, c.minShare) << "camera at " << c.cameraDistance;
    EXPECT_LE(share, c.maxShare) << "camera at " << c.cameraDistance;
  }
}

TEST_F(WheelTest, SpinAngleStaysWithinOneTurn) {
  load();
  Wheel& w = wheel("RL");
  ASSERT_TRUE(WheelProbe::setRpm(wheelObject("RL").wheel(), 1000));  // 120° a step
  for (int i = 0; i < 7; ++i) wheelStep(w);
  EXPECT_NEAR(w.spinAngle, 840 - 720, 1e-3f);
}

TEST_F(WheelTest, GroundProbeSetsTheSpringAndTheModel) {
  load();
  Wheel& w = wheel("FL");
  wheelObject("FL").wheel().setSteerAngle(10);
  ASSERT_TRUE(WheelProbe::setRpm(wheelObject("FL").wheel(), 100));
  wheelStep(w);
  ASSERT_TRUE(w.OnGround);
  const float groundDistance = w.hit.distance;
  // Distance 0.5 gives a spring position of -0.2, fully extended with compression 0; distance 0.1
  // gives 0.2 and compression 1.
  EXPECT_NEAR(w.suspensionSpringPos, 0.3f - groundDistance, 1e-5f);
  EXPECT_NEAR(w.springCompression, InverseLerp(-0.2f, 0.2f, w.suspensionSpringPos), 1e-5f);
  EXPECT_NEAR(w.spinAngle, 100 * 6 * 0.02f, 1e-4f);
  Pose model = world().findByPath("/_Car/ModelFL").pose();
  EXPECT_NEAR(model.localPosition().y, 0.2f + w.suspensionSpringPos, 1e-5f);
  // Spin about the axle is applied first, then steering about up; swapped, the spin would swing
  // the steered axle out of level.
  const Quat expected =
      Quat::angleAxis(10, Vec3::up()) * Quat::angleAxis(w.spinAngle, Vec3::right());
  EXPECT_LT(angleBetween(model.localRotation(), expected), 0.01f);

  carObject().pose().setPosition({0, 5, 0});  // in the air
  w.SkidFactor = 0.7f;
  wheelStep(w);
  EXPECT_FALSE(w.OnGround);
  EXPECT_FLOAT_EQ(w.SkidFactor, 0);
  EXPECT_FLOAT_EQ(w.suspensionSpringPos, -0.2f);
  EXPECT_FLOAT_EQ(w.springCompression, 0);
}

TEST_F(WheelTest, HardSkidsLayOneTrailThatStaysBehindAndGoes) {
  FlyingCarScene scene;
  scene.withTrailTemplate = true;
  scene.wheel["skidTrailPrefab"] = "SkidTrail";
  load(scene);
  Wheel& w = wheel("RL");
  w.OnGround = true;
  w.SkidFactor = 0.99f;
  wheelStep(w);
  ASSERT_TRUE(w.leavingSkidTrail);
  SceneObject trail = w.skidTrail.object();
  ASSERT_TRUE(trail);
  EXPECT_EQ(trail.name(), "SkidTrail(Clone)");
  EXPECT_EQ(trail.parent(), wheelObject("RL"));
  EXPECT_NEAR(trail.pose().localPosition().y, -0.2f, 1e-5f);

  w.SkidFactor = 0.99f;
  wheelStep(w);
  EXPECT_EQ(world().findAll("SkidTrail(Clone)").size(), 1u) << "one trail per skid";

  carObject().pose().setPosition({0, 5, 0});  // off the ground the skid ends
  // Two steps are given: the first probe loses the ground, and the next step can then act on that
  // and end the trail.
  wheelStep(w);
  wheelStep(w);
  EXPECT_FALSE(w.leavingSkidTrail);
  EXPECT_EQ(trail.parent().name(), "Skid Trails - Detached");
  world().runSeconds(10.2f);
  EXPECT_FALSE(trail) << "ended trails go after ten seconds";
}

TEST_F(WheelTest, SkiddingPuffsSmokeAtTheContact) {
  FlyingCarScene scene;
  scene.wheel["particleRate"] = 0.01f;
  load(scene);
  Wheel& w = wheel("RL");
  for (int i = 0; i < 5; ++i) {
    // OnGround and SkidFactor are also written by the step, so they are set anew before each one
    // to keep the skid going.
    w.OnGround = true;
    w.SkidFactor = 1;
    w.skidFactorTarget = 1;
    wheelStep(w);
  }
  EXPECT_GT(w.skidSmokeSystem->emitted, 0);
  const Vec3 contact = wheelObject("RL").pose().position() - Vec3::up() * 0.3f;
  EXPECT_LT(distance(w.skidSmokeSystem.object().pose().position(), contact), 1e-3f);
}

}  // namespace
}  // namespace jr::test
