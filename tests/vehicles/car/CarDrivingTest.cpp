// The road car driven in the real physics: it holds still, backs up, speeds up, brakes,
// turns and slides on the handbrake; and the demo car of the assets reaches road speed.
#include <cmath>

#include "tests/vehicles/car/CarFixture.h"

namespace jr::test {
namespace {

/// Heading of the car about the vertical in degrees, from its forward axis.
float heading(const Pose& pose) {
  // The angle is 0 facing +z and grows towards +x, so a car facing +x gives atan2(1, 0) = 90
  // degrees and one facing -x gives -90. The value wraps at 180 degrees, so callers must keep
  // expected turns well below half a circle.
  Vec3 f = pose.forward();
  return std::atan2(f.x, f.z) * kRadToDeg;
}

// Signed speed in metres per second along the car's own nose: negative while it rolls backwards,
// and blind to sideways sliding. The script's Speed runs on another scale, three times this one.
float forwardVelocity(const SceneObject& car) {
  return car.pose().directionToLocal(car.body().velocity()).z;
}

class CarDrivingTest : public CarFixture {
 protected:
  // Builds a new world, then gives the real physics one second to rest the car on its suspension.
  // Object handles and script pointers taken before a second call belong to the old world, so
  // fetch them again afterwards.
  void settle() {
    load();
    world().runSeconds(1.0f);
  }
  /// Full throttle for `seconds`, then the input is let go.
  void accelerate(float seconds) {
    // The car is still rolling when this returns; only the axis is back at 0. No frame runs after
    // the release, so Speed and the wheel torques read next are still those of the last frame
    // under throttle.
    world().input().setAxis("Vertical", 1);
    world().runSeconds(seconds);
    world().input().setAxis("Vertical", 0);
  }
};

TEST_F(CarDrivingTest, StaysPutWithoutThrottle) {
  settle();
  Vec3 start = carObject().pose().position();
  world().runSeconds(5);
  Vec3 end = carObject().pose().position();
  // Only the ground plane counts, so a little movement of the suspension up or down cannot fail
  // the test.
  EXPECT_LT(std::hypot(end.x - start.x, end.z - start.z), 0.02f);
  EXPECT_LT(car().Speed, 0.1f);
  EXPECT_FLOAT_EQ(wheel("FL").brakeTorque(), 20);
}

TEST_F(CarDrivingTest, BacksUpFromStandstill) {
  settle();
  float startZ = carObject().pose().position().z;
  world().input().setAxis("Vertical", -1);
  world().runSeconds(2);
  EXPECT_TRUE(car().reversing);
  EXPECT_LT(forwardVelocity(carObject()), -1.0f);
  EXPECT_LT(carObject().pose().position().z, startZ - 1.0f);
  EXPECT_LT(car().Speed, 30.5f);  // reverse torque stops at Speed 30
}

TEST_F(CarDrivingTest, ReachesASpeedAndBrakesToAStop) {
  settle();
  accelerate(6);
  // Must be read before another frame runs, while it still shows the result of full throttle. The
  // 40 asked for below is about 13.3 m/s.
  const float topSpeed = car().Speed;
  EXPECT_GT(topSpeed, 40);
  EXPECT_GT(car().EngineRPM, car().MinEngineRPM);
  world().input().setAxis("Vertical", -1);
  // -1 means "not stopped yet" and also ends the loop condition once replaced. The loop allows 600
  // frames, ten seconds; a stop in frame 90 is stored as 1.5 s.
  float stopped = -1;
  for (int frame = 0; frame < 600 && stopped < 0; ++frame) {
    world().runFrame();
    // The signed velocity matters: axis -1 also means reverse, so a car that passes through zero
    // between two frames still falls below 0.2 and is caught.
    if (forwardVelocity(carObject()) < 0.2f) stopped = frame / 60.0f;
  }
  EXPECT_GT(stopped, 0) << "still rolling at Speed " << car().Speed;
  EXPECT_LT(stopped, 8);  // 200 N·m on each wheel of a 1,000 kg car: about 2.7 m/s²
}

TEST_F(CarDrivingTest, SteeringTurnsTheCarTheWayOfTheInput) {
  for (float steer : {1.0f, -1.0f}) {
    SCOPED_TRACE(steer);
    // Each direction starts from a fresh car, because the heading below is taken as it stands and
    // not against a starting value.
    settle();
    accelerate(3);
    world().input().setAxis("Vertical", 0.5f);
    world().input().setAxis("Horizontal", 0.5f * steer);
    world().runSeconds(1);
    // Multiplying by the steer sign lets one pair of bounds serve both ways: a left turn ending at
    // -40 degrees gives -40 × -1 = 40.
    float turned = heading(carObject().pose()) * steer;  // positive is to the right
    EXPECT_GT(turned, 15);
    EXPECT_LT(turned, 120);
  }
}

TEST_F(CarDrivingTest, HandbrakeInATurnSlidesTheRearOut) {
  float slideWith = 0, slideWithout = 0;
  // The run without the handbrake comes first and supplies the baseline. Both runs use the same
  // speed, throttle and steering, so the button is the only difference between the two slips.
  for (bool handbrake : {false, true}) {
    SCOPED_TRACE(handbrake);
    settle();
    accelerate(5);
    world().input().setAxis("Vertical", 0.3f);
    world().input().setAxis("Horizontal", 0.4f);
    world().runSeconds(0.4f);
    world().input().setButton("Jump", handbrake);
    float maxSlip = 0;
    for (int frame = 0; frame < 60; ++frame) {
      world().runFrame();
      WheelGroundHit hit;
      // A wheel off the ground reports no hit and adds nothing; the sign is dropped because the
      // slide may go either way.
      if (wheel("RR").groundHit(hit)) maxSlip = std::max(maxSlip, std::fabs(hit.sidewaysSlip));
    }
    (handbrake ? slideWith : slideWithout) = maxSlip;
    if (handbrake) {
      EXPECT_FLOAT_EQ(wheel("RL").sidewaysFriction().stiffness, 0.1f);
      EXPECT_GT(std::fabs(car().driftAngle), 1);
    }
  }
  // The ratio below would accept tiny slips such as 0.3 against 0.1, so an absolute slide is asked
  // for as well.
  EXPECT_GT(slideWith, 3);
  EXPECT_GT(slideWith, 2 * slideWithout);
}

TEST_F(CarDrivingTest, UncontrolledCarKeepsItsTorqueAndBrakesFromTheLastInput) {
  settle();
  accelerate(1);
  // The helper left the axis at 0, so throttle is applied again to make 1 the last input the car
  // reads before it loses control.
  world().input().setAxis("Vertical", 1);
  world().runFrame();
  const float torque = wheel("FL").motorTorque();
  // With a torque of 0 the later equality would hold even for a car that was never driven.
  ASSERT_GT(torque, 0);
  car().canControl = false;
  world().input().setAxis("Vertical", 0);
  world().runSeconds(0.5f);
  EXPECT_FLOAT_EQ(wheel("FL").motorTorque(), torque);
  EXPECT_FLOAT_EQ(car().motorInput, 1);  // the input is no longer read
  EXPECT_FLOAT_EQ(wheel("RR").brakeTorque(), 0);
  // The meshes still follow the rolling wheels.
  EXPECT_NEAR(mesh("FL").position().z, wheel("FL").object().pose().position().z, 0.05f);
  // Writing the field by hand shows that the brakes still follow motorInput without control: 0
  // brings back the holding torque of 20.
  car().motorInput = 0;
  world().runFrame();
  EXPECT_FLOAT_EQ(wheel("RR").brakeTorque(), 20);
}

/// The demo scene of the assets: the road car template on a long straight.
class RoadCarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = worldAtGameScene("drive_demo");
    car_ = world_->find("Car").script<CarControllerV2>();
    ASSERT_NE(car_, nullptr);
    world_->runSeconds(1);
  }
  SceneObject carObject() { return world_->find("Car"); }

  // Owns the scene and the script that car_ points to, so car_ is valid only as long as this world
  // is.
  std::unique_ptr<EngineWorld> world_;
  CarControllerV2* car_ = nullptr;
};

TEST_F(RoadCarTest, LoadsWithoutErrorsAndStandsStill) {
  for (const LogLine& line : world_->log().lines()) {
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
  EXPECT_LT(car_->Speed, 0.1f);
  EXPECT_EQ(car_->WheelParticles.size(), 4u);
}

TEST_F(RoadCarTest, WheelMeshesStandOnTheRoadBelowTheirWheels) {
  for (const char* name : {"FL", "FR", "RL", "RR"}) {
    SCOPED_TRACE(name);
    SuspensionWheel physicsWheel = world_->findByPath(std::string("/Car/Wheels/") + name).wheel();
    Pose mesh = world_->findByPath(std::string("/Car/WheelMeshes/") + name).pose();
    Vec3 wheelCentre = physicsWheel.object().pose().position();
    // One radius above the road, never left behind on the car's own body.
    EXPECT_NEAR(mesh.position().y, physicsWheel.radius(), 0.01f);
    // The mesh is compared with its physics wheel, since both have a place of their own in the
    // scene and the script has to bring them together.
    EXPECT_NEAR(mesh.position().x, wheelCentre.x, 0.01f);
    EXPECT_NEAR(mesh.position().z, wheelCentre.z, 0.01f);
  }
}

TEST_F(RoadCarTest, ReachesHundredOnTheStraightAndStops) {
  world_->input().setAxis("Vertical", 1);
  float reached = -1;
  // The loop may run for 30 seconds, longer than the 25 allowed below, so a slow car fails with a
  // measured time and only a hopeless one with -1.
  for (int frame = 0; frame < 60 * 30 && reached < 0; ++frame) {
    world_->runFrame();
    if (car_->Speed >= 100) reached = frame / 60.0f;
  }
  ASSERT_GT(reached, 0) << "top Speed " << car_->Speed;
  EXPECT_LT(reached, 25);
  EXPECT_LT(std::fabs(carObject().pose().position().x), 1.5f);  // straight
  EXPECT_GE(car_->CurrentGear, 1);                              // shifted up from the first key
  world_->input().setAxis("Vertical", -1);
  // Taken where braking begins, so the last check measures the braking distance alone, without the
  // run-up.
  const float startZ = carObject().pose().position().z;
  float stopped = -1;
  for (int frame = 0; frame < 60 * 10 && stopped < 0; ++frame) {
    world_->runFrame();
    if (forwardVelocity(carObject()) < 0.2f) stopped = frame / 60.0f;
  }
  ASSERT_GT(stopped, 0) << "still rolling at Speed " << car_->Speed;
  EXPECT_LT(stopped, 8);
  EXPECT_LT(carObject().pose().position().z - startZ, 150);
}

TEST_F(RoadCarTest, DriftModeSlidesTheRearThroughATurn) {
  car_->driftMode = true;
  world_->input().setAxis("Vertical", 1);
  world_->runSeconds(6);
  world_->input().setAxis("Horizontal", 1);
  world_->input().setAxis("Vertical", 0.7f);
  float maxDrift = 0;
  for (int frame = 0; frame < 120; ++frame) {
    world_->runFrame();
    // The peak is kept, as the angle changes sign with the direction of the slide and may have
    // dropped again by the last frame.
    maxDrift = std::max(maxDrift, std::fabs(car_->driftAngle));
  }
  EXPECT_LT(car_->RearLeftFriction.stiffness, 0.5f);
  EXPECT_GT(maxDrift, 3);
}

}  // namespace
}  // namespace jr::test
