// The suspension wheel on a four-wheel test car: rest at the spring equilibrium, drive,
// brake, hold on a slope, steer and slide; where the tyre forces act; and a wheel's spin in
// the air.
#include <algorithm>
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace jr::test {
namespace {

using Json = nlohmann::json;

constexpr float kMass = 1200;
constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;
constexpr float kSpring = 35000;
constexpr float kTarget = 0.5f;
constexpr float kWheelMass = 20;
constexpr float kGravity = 9.81f;

class SuspensionWheelTest : public PhysicsFixture {
 protected:
  /// A car of kMass kg: a 2 × 0.8 × 4 m chassis around its origin, mass centre 0.3 m low,
  /// wheel centres 0.2 m below the origin (inside the chassis, so each ground cast starts
  /// inside the car's own collider) at ±0.85 m across and ±1.35 m along.
  ObjectRecord& car(Vec3 position, Quat rotation = {}) {
    ObjectRecord& body = add("Car",
                             {{"body", {{"mass", kMass}, {"centerOfMass", {0, -0.3f, 0}}}},
                              {"colliders", {box({2, 0.8f, 4})}}},
                             position, nullptr, rotation);
    const char* names[] = {"FL", "FR", "RL", "RR"};
    const Vec3 places[] = {{-0.85f, -0.2f, 1.35f},
                           {0.85f, -0.2f, 1.35f},
                           {-0.85f, -0.2f, -1.35f},
                           {0.85f, -0.2f, -1.35f}};
    for (int i = 0; i < 4; ++i) {
      Json wheel = {{"radius", kRadius},
                    {"mass", kWheelMass},
                    {"suspensionDistance", kTravel},
                    {"spring", kSpring},
                    {"damper", 4500},
                    {"targetPosition", kTarget},
                    {"forwardFriction",
                     {{"extremumSlip", 0.4f},
                      {"extremumValue", 1},
                      {"asymptoteSlip", 0.8f},
                      {"asymptoteValue", 0.5f},
                      {"stiffness", 1}}},
                    {"sidewaysFriction",
                     {{"extremumSlip", 0.4f},
                      {"extremumValue", 1},
                      {"asymptoteSlip", 0.8f},
                      {"asymptoteValue", 0.5f},
                      {"stiffness", 1}}}};
      wheels_[i] = &add(names[i], {{"wheel", wheel}}, places[i], &body);
    }
    car_ = &body;
    return body;
  }

  SuspensionWheel wheel(int i) { return wheelOf(*wheels_[i]); }
  PhysicsBody body() { return bodyOf(*car_); }
  void forAll(auto set) {
    for (int i = 0; i < 4; ++i) set(wheel(i));
  }
  float forwardSpeed() {
    return dot(body().velocity(), car_->localRotation.rotate(Vec3::forward()));
  }
  float yawRate() { return body().angularVelocity().y; }

  /// Equilibrium compression: the spring rests at targetPosition × travel, the load of a
  /// quarter of the car compresses it further.
  static float restCompression() { return kTarget * kTravel + kMass * kGravity / 4 / kSpring; }
  /// Height of the car's origin over flat ground at that compression.
  static float restHeight() { return 0.2f + kRadius + kTravel - restCompression(); }

  ObjectRecord* car_ = nullptr;
  ObjectRecord* wheels_[4] = {};
};

TEST_F(SuspensionWheelTest, ParkedCarSettlesAtItsSpringEquilibriumAndDoesNotCreep) {
  ground();
  car({0, 0.8f, 0});
  runSeconds(5);
  for (int i = 0; i < 4; ++i) {
    WheelGroundHit hit;
    ASSERT_TRUE(wheel(i).groundHit(hit)) << i;
    EXPECT_NEAR(hit.force, kMass * kGravity / 4, 0.01f * kMass * kGravity / 4) << i;
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_EQ(hit.collider.object().ref(), records.front().ref());  // the ground, not the car
    EXPECT_LT(std::fabs(hit.forwardSlip), 1e-3f);
    EXPECT_LT(std::fabs(hit.sidewaysSlip), 1e-3f);
  }
  EXPECT_NEAR(car_->localPosition.y, restHeight(), 3e-3f);

  Vec3 settled = car_->localPosition;
  runSeconds(10);
  EXPECT_LT(distance(car_->localPosition, settled), 1e-3f);
  EXPECT_LT(body().velocity().length(), 1e-3f);
  EXPECT_NEAR(wheel(0).rpm(), 0, 1e-2f);
}

TEST_F(SuspensionWheelTest, MotorTorqueAcceleratesTheCarAsForceOverMassAndWheelInertia) {
  ground();
  car({0, restHeight(), 0});
  runSeconds(1);
  forAll([](SuspensionWheel w) { w.setMotorTorque(300); });
  runSeconds(2);
  // Four wheels push 4 × 300 / 0.35 N; each wheel's spin adds inertia / r² = m / 2 of mass.
  float acceleration = 4 * 300 / kRadius / (kMass + 4 * kWheelMass / 2);
  EXPECT_NEAR(forwardSpeed(), acceleration * 2, 0.05f * acceleration * 2);
  EXPECT_NEAR(car_->localPosition.x, 0, 0.01f);
  // Rolling without slip: rpm matches the ground speed.
  float rollingRpm = forwardSpeed() / (2 * 3.14159265f * kRadius) * 60;
  EXPECT_NEAR(wheel(2).rpm(), rollingRpm, 0.02f * rollingRpm);
  WheelGroundHit hit;
  ASSERT_TRUE(wheel(2).groundHit(hit));
  EXPECT_LT(std::fabs(hit.forwardSlip), 0.4f);  // a grip well within the tyre's limit
}

TEST_F(SuspensionWheelTest, BrakeTorqueStopsTheCarAndHoldsTheWheelsWithoutReversingThem) {
  ground();
  car({0, restHeight(), 0});
  runSeconds(1);
  body().setVelocity({0, 0, 20});
  run(1);
  forAll([](SuspensionWheel w) { w.setBrakeTorque(500); });
  float start = car_->localPosition.z;
  float lowestRpm = 1e9f;
  for (int i = 0; i < 300; ++i) {
    run(1);
    for (int w = 0; w < 4; ++w) lowestRpm = std::min(lowestRpm, wheel(w).rpm());
  }
  EXPECT_GE(lowestRpm, 0);
  EXPECT_LT(body().velocity().length(), 0.01f);
  for (int w = 0; w < 4; ++w) EXPECT_EQ(wheel(w).rpm(), 0) << w;
  // 4 × 500 N·m at 0.35 m against the car and its wheels: about 4.6 m/s², 43 m from 20 m/s.
  float deceleration = 4 * 500 / kRadius / (kMass + 4 * kWheelMass / 2);
  EXPECT_NEAR(car_->localPosition.z - start, 20 * 20 / (2 * deceleration), 3);
}

TEST_F(SuspensionWheelTest, BrakesHoldTheCarOnATenPercentSlopeAndWithoutThemItRolls) {
  float slope = std::atan(0.1f) * 57.2957795f;
  Quat tilt = Quat::angleAxis(slope, Vec3::right());  // downhill towards +z
  ground(slope);
  car(tilt.rotate({0, restHeight(), 0}), tilt);
  forAll([](SuspensionWheel w) { w.setBrakeTorque(500); });
  runSeconds(3);
  Vec3 parked = car_->localPosition;
  runSeconds(10);
  EXPECT_LT(distance(car_->localPosition, parked), 5e-3f);

  forAll([](SuspensionWheel w) { w.setBrakeTorque(0); });
  runSeconds(3);
  EXPECT_GT(distance(car_->localPosition, parked), 2);
  EXPECT_GT(car_->localPosition.z, parked.z);
}

TEST_F(SuspensionWheelTest, SteeredFrontWheelsTurnTheCarOnItsGeometricRadius) {
  ground();
  car({0, restHeight(), 0});
  runSeconds(1);
  body().setVelocity({0, 0, 10});
  forAll([](SuspensionWheel w) { w.setMotorTorque(60); });  // about what holds 10 m/s
  wheel(0).setSteerAngle(8);
  wheel(1).setSteerAngle(8);
  runSeconds(2);
  // Wheelbase 2.7 m at 8 degrees: radius 2.7 / tan 8° ≈ 19.2 m, so v / R ≈ 0.52 rad/s to the
  // right (a positive turn about y takes +z towards +x).
  float expected = forwardSpeed() * std::tan(8 * 0.0174533f) / 2.7f;
  EXPECT_NEAR(yawRate(), expected, 0.15f * expected);
  EXPECT_GT(car_->localPosition.x, 1);
  WheelGroundHit hit;
  ASSERT_TRUE(wheel(3).groundHit(hit));
  EXPECT_LT(std::fabs(hit.sidewaysSlip), 0.5f);
}

TEST_F(SuspensionWheelTest, SidewaysSlideBrakesWithTheSlidingGripTimesStiffness) {
  for (float stiffness : {1.0f, 0.1f}) {
    SCOPED_TRACE(stiffness);
    records.clear();
    ground();
    car({0, restHeight(), 0});
    runSeconds(1);
    forAll([&](SuspensionWheel w) {
      FrictionCurve curve = w.sidewaysFriction();
      curve.stiffness = stiffness;
      w.setSidewaysFriction(curve);
    });
    body().setVelocity({10, 0, 0});  // sliding sideways, to the car's right
    runSeconds(1);
    // Past the asymptote slip the tyres pull with 0.5 × stiffness × the load: the slide
    // slows by 0.5 × stiffness × g each second. The slip is that ground speed, in m/s.
    WheelGroundHit hit;
    ASSERT_TRUE(wheel(3).groundHit(hit));
    EXPECT_NEAR(hit.sidewaysSlip, 10 - 0.5f * stiffness * kGravity, 0.3f);
    runSeconds(2);
    ASSERT_TRUE(wheel(3).groundHit(hit));
    if (stiffness == 1) {
      EXPECT_LT(std::fabs(hit.sidewaysSlip), 0.05f);  // caught and held again
    } else {
      EXPECT_GT(hit.sidewaysSlip, 5);  // still a clear slide
    }
  }
}

TEST_F(SuspensionWheelTest, LowRearGripInATurnDriftsTheCar) {
  ground();
  car({0, restHeight(), 0});
  runSeconds(1);
  body().setVelocity({0, 0, 15});
  run(1);
  for (int i : {2, 3}) {
    FrictionCurve curve = wheel(i).sidewaysFriction();
    curve.stiffness = 0.2f;
    wheel(i).setSidewaysFriction(curve);
  }
  wheel(0).setSteerAngle(10);
  wheel(1).setSteerAngle(10);
  float hardest = 0;
  for (int i = 0; i < 100; ++i) {
    run(1);
    WheelGroundHit hit;
    if (wheel(3).groundHit(hit)) hardest = std::max(hardest, std::fabs(hit.sidewaysSlip));
  }
  EXPECT_GT(hardest, 5);  // the rear steps out: a clear slide
}

TEST_F(SuspensionWheelTest, TyreForcesActAtTheContactUnlessAHeightIsSet) {
  ground();
  car({0, restHeight(), 0});
  EXPECT_FLOAT_EQ(wheel(0).tyreForceHeight(), -kRadius) << "the ground contact";
  wheel(0).setTyreForceHeight(0.1f);
  EXPECT_FLOAT_EQ(wheel(0).tyreForceHeight(), 0.1f);
  wheel(0).setTyreForceHeight(std::nanf(""));
  EXPECT_FLOAT_EQ(wheel(0).tyreForceHeight(), 0.1f) << "a value that is no number is ignored";
  EXPECT_FLOAT_EQ(SuspensionWheel().tyreForceHeight(), 0);
}

// A sideways slide at 10 m/s: the grip slows the car the same wherever it acts, but acting
// at the ground it rolls the car towards the slide, and the nearer the centre of mass (just
// above the wheel centres here) the less.
TEST_F(SuspensionWheelTest, TyreForceHeightMovesTheRollButNotTheGrip) {
  struct Case {
    const char* where;
    bool set;
    float height;
  };
  const Case cases[] = {{"at the ground", false, 0},
                        {"half way up", true, -kRadius / 2},
                        {"at the wheel centre", true, 0}};
  float lastRoll = 1e9f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    records.clear();
    ground();
    car({0, restHeight(), 0});
    if (c.set) forAll([&](SuspensionWheel w) { w.setTyreForceHeight(c.height); });
    runSeconds(1);
    body().setVelocity({10, 0, 0});  // to the car's right
    float hardestRoll = 0;
    for (int i = 0; i < 10; ++i) {
      run(1);
      // Gripping to the left at the ground tips the car's top towards +x: a roll about -z.
      hardestRoll = std::max(hardestRoll, -body().angularVelocity().z);
    }
    WheelGroundHit hit;
    ASSERT_TRUE(wheel(3).groundHit(hit));
    EXPECT_NEAR(hit.sidewaysSlip, 10 - 10 * kStep * 0.5f * kGravity, 0.6f) << "the same grip";
    EXPECT_LT(hardestRoll, lastRoll) << "less roll than lower down";
    lastRoll = hardestRoll;
  }
  EXPECT_LT(lastRoll, 0.05f) << "at the wheel centre, about level with the mass centre";
}

// The grip of a racing tyre (stiffness 10.5) in a turn at full steering and 10 m/s for 30 s:
// with the tyre forces at the wheel centre the car stays on all four wheels and goes round,
// leaning far less than with them at the ground.
TEST_F(SuspensionWheelTest, HighGripCarTurningAtFullSteeringStaysOnItsWheelsWithForcesAtTheCentre) {
  float hardestLean[2] = {0, 0};  // 1 - the up axis' height: 0 level, 1 on its side
  for (int atCentre : {0, 1}) {
    SCOPED_TRACE(atCentre ? "at the wheel centre" : "at the ground");
    records.clear();
    ground();
    car({0, restHeight(), 0});
    forAll([&](SuspensionWheel w) {
      FrictionCurve forward = w.forwardFriction();
      forward.stiffness = 10.5f;
      w.setForwardFriction(forward);
      FrictionCurve sideways = w.sidewaysFriction();
      sideways.stiffness = 10.5f;
      w.setSidewaysFriction(sideways);
      if (atCentre) w.setTyreForceHeight(0);
    });
    runSeconds(1);
    body().setVelocity({0, 0, 10});
    wheel(0).setSteerAngle(17.2f);  // 0.3 rad
    wheel(1).setSteerAngle(17.2f);
    float turned = 0;
    int lostWheelSteps = 0;
    for (int i = 0; i < static_cast<int>(30 / kStep); ++i) {
      float torque = std::clamp(400 * (10 - forwardSpeed()), 0.0f, 800.0f);
      wheel(2).setMotorTorque(torque);
      wheel(3).setMotorTorque(torque);
      run(1);
      float lean = 1 - body().rotation().rotate(Vec3::up()).y;
      hardestLean[atCentre] = std::max(hardestLean[atCentre], lean);
      turned += yawRate() * kStep;
      for (int w = 0; w < 4; ++w) lostWheelSteps += wheel(w).isGrounded() ? 0 : 1;
    }
    if (!atCentre) continue;
    EXPECT_LT(hardestLean[1], 0.01f) << "on its wheels, level within 8 degrees";
    EXPECT_EQ(lostWheelSteps, 0) << "no wheel ever leaves the ground";
    EXPECT_GT(turned, 6.3f * 3) << "more than three turns in 30 s";
    EXPECT_GT(forwardSpeed(), 8);
  }
  EXPECT_LT(hardestLean[1], hardestLean[0] / 2) << "the same grip at the ground leans it more";
}

TEST_F(SuspensionWheelTest, WheelInTheAirHangsAtFullTravelAndSpinsOnlyByTorque) {
  car({0, 50, 0});
  add("Hold", Json::object());
  body().setUseGravity(false);
  run(1);
  EXPECT_FALSE(wheel(0).isGrounded());
  WheelGroundHit hit;
  EXPECT_FALSE(wheel(0).groundHit(hit));
  Vec3 position;
  Quat rotation;
  wheel(0).worldPose(position, rotation);
  EXPECT_NEAR(position.y, 50 - 0.2f - kTravel, 1e-4f);
  EXPECT_NEAR(position.x, -0.85f, 1e-4f);

  wheel(0).setMotorTorque(10);
  runSeconds(0.5f);
  // ω = T t / I with I = m r² / 2.
  float spin = 10 * 0.5f / (0.5f * kWheelMass * kRadius * kRadius);
  EXPECT_NEAR(wheel(0).rpm(), spin * 60 / (2 * 3.14159265f), 0.5f);
  wheel(0).setMotorTorque(0);
  wheel(0).setBrakeTorque(100);
  float lowest = 1e9f;
  for (int i = 0; i < 20; ++i) {
    run(1);
    lowest = std::min(lowest, wheel(0).rpm());
  }
  EXPECT_EQ(wheel(0).rpm(), 0);
  EXPECT_GE(lowest, 0);
}

TEST_F(SuspensionWheelTest, WorldPoseSitsOnTheGroundSteeredAndSpun) {
  ground();
  car({0, restHeight(), 0});
  runSeconds(2);
  wheel(1).setSteerAngle(20);
  run(1);
  Vec3 position;
  Quat rotation;
  wheel(1).worldPose(position, rotation);
  EXPECT_NEAR(position.y, kRadius, 3e-3f);  // the wheel stands on its contact point
  EXPECT_NEAR(position.x, 0.85f, 1e-3f);
  Vec3 forward = rotation.rotate(Vec3::forward());
  EXPECT_NEAR(std::atan2(forward.x, forward.z) * 57.2957795f, 20, 0.1f);
  EXPECT_EQ(wheel(1).attachedBody().ref(), car_->ref());
}

}  // namespace
}  // namespace jr::test
