// The road car's visible wheels and body: mesh placement on the ground, in the air and over
// the car-collider layer, spin with burnout, steering, the drift angle, the interior wheel
// model, extra rear wheels and the chassis lean.
#include "tests/vehicles/car/CarFixture.h"

namespace jr::test {
namespace {

class CarWheelsTest : public CarFixture {};

// A wheel's name and its place across and along the car. The height is left out because it is what
// the placement tests work out.
struct MeshPlace {
  const char* name;
  float x, z;
};
constexpr MeshPlace kMeshes[] = {
    {"FL", -0.75f, 1.2f}, {"FR", 0.75f, 1.2f}, {"RL", -0.75f, -1.2f}, {"RR", 0.75f, -1.2f}};

TEST_F(CarWheelsTest, MeshesSitOneRadiusAboveTheGround) {
  load();  // wheel centres 0.45 above the ground, ray 0.5 long
  carFrame();
  for (const MeshPlace& m : kMeshes) {
    // The ray hits the ground after 0.45 of its 0.5 length, and the mesh centre goes one radius,
    // 0.3, above the hit point.
    EXPECT_TRUE(Near(mesh(m.name).position(), {m.x, 0.3f, m.z})) << m.name;
  }
}

TEST_F(CarWheelsTest, MeshesHangAtFullDroopInTheAir) {
  load({.carPosition = {0, 5, 0}});
  carFrame();
  for (const MeshPlace& m : kMeshes) {
    // Nothing is hit, so the mesh hangs the full suspension distance of 0.2 below the wheel centre
    // at 5.2.
    EXPECT_TRUE(Near(mesh(m.name).position(), {m.x, 5.2f - 0.2f, m.z})) << m.name;
  }
}

TEST_F(CarWheelsTest, CarTwiceAsTallCastsAndOffsetsTwiceAsFar) {
  // Wheel centre at 0.5 + 0.2 × 2; a ray of (0.2 + 0.3) × 2 reaches the ground.
  load({.carPosition = {0, 0.5f, 0}, .carScale = {1, 2, 1}});
  carFrame();
  // The ray is 1.0 long and the ground 0.9 below the centre, so it hits; the radius offset is
  // doubled as well, 0.3 × 2 = 0.6.
  EXPECT_TRUE(Near(mesh("FL").position(), {-0.75f, 0.6f, 1.2f}));
  load({.carPosition = {0, 5, 0}, .carScale = {1, 2, 1}});
  carFrame();
  EXPECT_TRUE(Near(mesh("RR").position(), {0.75f, 5.4f - 0.4f, -1.2f}));
}

TEST_F(CarWheelsTest, RayOnTheCarColliderLayerLeavesTheMeshWhereItWas) {
  CarScene scene;
  scene.carPosition = {0, 3, 0};
  // The box top is at 2.8. The front left ray runs from 3.2 down to 2.7 and therefore hits it.
  scene.extraObjects = {{{"name", "OtherCar"},
                         {"layer", kCarColliderLayer},
                         {"position", {-0.75, 2.6, 1.2}},
                         {"colliders", {{{"shape", "box"}, {"size", {0.4, 0.4, 0.4}}}}}}};
  load(scene);
  // A place that neither a ground hit nor full droop could produce, so finding the mesh there
  // proves it wasn't written at all.
  mesh("FL").setPosition({9, 9, 9});
  carFrame();
  EXPECT_TRUE(Near(mesh("FL").position(), {9, 9, 9}));
  EXPECT_TRUE(Near(mesh("FR").position(), {0.75f, 3.0f, 1.2f}));  // nothing below it
}

TEST_F(CarWheelsTest, AnyOtherColliderBelowCarriesTheMesh) {
  // The layer is recognised by its name, not its number: with the names missing, the same layer
  // number carries the mesh like any other.
  for (bool namedLayers : {true, false}) {
    SCOPED_TRACE(namedLayers ? "crate on layer 0" : "car-collider layer without its name");
    CarScene scene;
    scene.carPosition = {0, 3, 0};
    scene.namedLayers = namedLayers;
    scene.extraObjects = {{{"name", "Crate"},
                           {"layer", namedLayers ? 0 : kCarColliderLayer},
                           {"position", {-0.75, 2.6, 1.2}},
                           {"colliders", {{{"shape", "box"}, {"size", {0.4, 0.4, 0.4}}}}}}};
    load(scene);
    carFrame();
    // The crate's top, 2.6 + 0.2, plus one radius. Full droop would have given 3.0, so the hit can
    // be told from a miss.
    EXPECT_NEAR(mesh("FL").position().y, 2.8f + 0.3f, 1e-4f);  // stands on the crate
  }
}

TEST_F(CarWheelsTest, DrivenWheelsSpinTwiceAsFastInABurnout) {
  struct Case {
    const char* what;
    int wheelType;
    float speed, throttle;
    bool canBurnout;
    float front, rear;  // degrees turned in a 0.02 s frame at 300 rpm
  };
  // 300 rpm is 1800 degrees per second, or 36 in 0.02 s, and a burnout doubles that to 72 on the
  // driven axle only. Type 0 drives the front and type 1 the rear. Speed 10 is slow enough and 20
  // is not, while a throttle of 0.2 is already enough.
  for (Case c : {Case{"front drive burnout", 0, 10, 1, true, 72, 36},
                 Case{"burnout not allowed", 0, 10, 1, false, 36, 36},
                 Case{"too fast for a burnout", 0, 20, 1, true, 36, 36},
                 Case{"no throttle", 0, 10, 0, true, 36, 36},
                 Case{"rear drive burnout", 1, 10, 0.2f, true, 36, 72}}) {
    SCOPED_TRACE(c.what);
    // Loaded again for each case because the rotation values add up from frame to frame.
    load({.fields = {{"_wheelTypeChoise", c.wheelType}, {"canBurnout", c.canBurnout}}});
    for (const MeshPlace& m : kMeshes) setRpm(m.name, 300);
    car().Speed = c.speed;
    car().motorInput = c.throttle;
    carFrame(0.02f);
    EXPECT_NEAR(car().RotationValueFL, c.front, 1e-3f);
    EXPECT_NEAR(car().RotationValueFR, c.front, 1e-3f);
    EXPECT_NEAR(car().RotationValueRL, c.rear, 1e-3f);
    EXPECT_NEAR(car().RotationValueRR, c.rear, 1e-3f);
  }
}

TEST_F(CarWheelsTest, FrontMeshesTurnWithSteeringAndDriftRearMeshesLagOneFrame) {
  load();
  wheel("FL").setSteerAngle(10);
  car().driftAngle = 10;  // adds 10 / 5
  // A starting value that makes the order visible: the rear mesh is turned to 30 before the value
  // advances to 36.
  car().RotationValueRL = 30;
  setRpm("FL", 50);
  setRpm("RL", 50);
  carFrame(0.02f);
  // Front: spin already advanced by 50 × 6 × 0.02 = 6 degrees.
  EXPECT_LT(angleBetween(mesh("FL").rotation(), Quat::fromEuler(6, 12, 0)), 0.01f);
  EXPECT_LT(angleBetween(mesh("RL").rotation(), Quat::fromEuler(30, 0, 0)), 0.01f);
  EXPECT_NEAR(car().RotationValueRL, 36, 1e-4f);
}

TEST_F(CarWheelsTest, DriftAngleEasesTowardsTheClampedRearRightSlip) {
  struct Case {
    float slip;
    float after;  // one frame at 60 per second: 1/30 of the gap
  };
  // The slip is clamped to 35 either way before the easing. From 0, a slip of 50 therefore gives
  // 35 / 30, about 1.167, the same as a slip of 35.
  for (Case c : {Case{50, 35.0f / 30}, Case{-10, -10.0f / 30}, Case{35, 35.0f / 30},
                 Case{-80, -35.0f / 30}}) {
    SCOPED_TRACE(c.slip);
    load();
    setSlip("RR", c.slip, 0);
    carFrame(1.0f / 60);
    EXPECT_NEAR(car().driftAngle, c.after, 1e-4f);
  }
  load();
  setSlip("RR", 50, 0);
  // Ten seconds of easing leave a negligible gap, so the next part starts from the limit.
  for (int i = 0; i < 600; ++i) carFrame(1.0f / 60);
  EXPECT_NEAR(car().driftAngle, 35, 1e-3f);
  // Without ground contact the target is 0, so the angle falls by a thirtieth of 35 in the next
  // frame.
  ASSERT_TRUE(WheelProbe::setAirborne(wheel("RR")));
  carFrame(1.0f / 60);
  EXPECT_NEAR(car().driftAngle, 35 - 35.0f / 30, 1e-3f);
}

TEST_F(CarWheelsTest, SteeringWheelModelTurnsSixTimesTheRoadWheelsTheOtherWay) {
  CarScene scene;
  scene.extraObjects = {{{"name", "SteeringModel"}}};
  scene.fields = {{"SteeringWheel", "/SteeringModel"}};
  load(scene);
  wheel("FL").setSteerAngle(10);
  carFrame();
  EXPECT_LT(
      angleBetween(world().find("SteeringModel").pose().rotation(), Quat::fromEuler(0, 0, -60)),
      0.01f);

  // The model turns after the drift angle is updated, so it takes this frame's drift term:
  // 10 eases a thirtieth of the way to 35, and a fifth of that is added to the road wheels.
  wheel("FL").setSteerAngle(0);
  car().driftAngle = 10;
  setSlip("RR", 35, 0);
  carFrame(1.0f / 60);
  // The gap to 35 is 25, so the angle becomes about 10.83. A fifth of it is 2.17, and six times
  // that the other way turns the model by -13 degrees. The angle from before the frame would give
  // -12.
  const float drift = 10 + 25.0f / 30;
  EXPECT_NEAR(car().driftAngle, drift, 1e-4f);
  EXPECT_LT(angleBetween(world().find("SteeringModel").pose().rotation(),
                         Quat::fromEuler(0, 0, drift / 5 * -6)),
            0.01f);
}

TEST_F(CarWheelsTest, ExtraRearWheelHangsAndBrakesOnlyInTheAir) {
  CarScene scene;
  scene.carChildren = {{{"name", "Extra"},
                        {"position", {0, 0.2, -1.8}},
                        {"wheel", {{"radius", 0.3}, {"suspensionDistance", 0.2}}}},
                       {{"name", "ExtraMesh"}}};
  scene.fields = {{"ExtraRearWheels", {"Extra"}}, {"ExtraRearWheelsT", {"ExtraMesh"}}};
  // At 0.25 the extra wheel's centre is 0.45 above the ground, within reach of its 0.5 ray; at 5
  // it hangs free.
  for (float height : {0.25f, 5.0f}) {
    SCOPED_TRACE(height);
    scene.carPosition = {0, height, 0};
    load(scene);
    setRpm("Extra", 300);
    // Low speed and full throttle are the conditions that double a driven wheel's spin, so the
    // plain 36 degrees below show that the extra wheel is left out.
    car().Speed = 5;
    car().motorInput = 1;
    carFrame(0.02f);
    bool inAir = height > 1;
    Pose extraMesh = world().findByPath("/Car/ExtraMesh").pose();
    // In the air the wheel's own 0.2 offset and the 0.2 droop cancel out, which leaves the height
    // of the car.
    EXPECT_TRUE(Near(extraMesh.position(), {0, inAir ? height : 0.3f, -1.8f}));
    EXPECT_FLOAT_EQ(wheel("Extra").brakeTorque(), inAir ? 20 : 0);
    ASSERT_EQ(car().RotationValueExtra.size(), 1u);
    EXPECT_NEAR(car().RotationValueExtra[0], 36, 1e-3f);  // never doubled
  }
}

TEST_F(CarWheelsTest, ExtraWheelKeepsItsAirborneBrakeAfterLanding) {
  CarScene scene;
  scene.carPosition = {0, 5, 0};
  scene.carChildren = {{{"name", "Extra"},
                        {"position", {0, 0.2, -1.8}},
                        {"wheel", {{"radius", 0.3}, {"suspensionDistance", 0.2}}}},
                       {{"name", "ExtraMesh"}}};
  scene.fields = {{"ExtraRearWheels", {"Extra"}}, {"ExtraRearWheelsT", {"ExtraMesh"}}};
  load(scene);
  carFrame();
  ASSERT_FLOAT_EQ(wheel("Extra").brakeTorque(), 20);
  // The car is moved rather than loaded again, because a new load would also replace the wheel
  // whose brake torque is being followed.
  carObject().pose().setPosition({0, 0.25f, 0});
  carFrame();
  // Confirms that the wheel really has landed before the brake is checked.
  EXPECT_TRUE(Near(world().findByPath("/Car/ExtraMesh").pose().position(), {0, 0.3f, -1.8f}));
  car().motorInput = 1;  // the main wheels' brakes let go; the extra wheel's stays
  carPhysicsStep();
  EXPECT_FLOAT_EQ(wheel("RL").brakeTorque(), 0);
  EXPECT_FLOAT_EQ(wheel("Extra").brakeTorque(), 20);
}

TEST_F(CarWheelsTest, ChassisLeansWithPitchAndYawRatesWithinLimits) {
  CarScene scene;
  scene.carChildren = {{{"name", "Shell"}}};
  scene.fields = {{"chassis", "Shell"}};
  load(scene);
  carObject().body().setAngularVelocity({2, -3, 0});
  carFrame(1.0f / 60);
  // The target is three times the pitch rate, 2 × 3 = 6, approached at 5 per second: 0.5 in the
  // first frame. The limit of 3 applies to the result and not to the target, which would give only
  // 0.25.
  EXPECT_NEAR(car().verticalLean, 6 * 5.0f / 60, 1e-4f);
  // The same with the yaw rate: a target of -9 approached at 3 per second gives -0.45, and the
  // limit is 5.
  EXPECT_NEAR(car().horizontalLean, -9 * 3.0f / 60, 1e-4f);
  for (int i = 0; i < 300; ++i) carFrame(1.0f / 60);
  EXPECT_FLOAT_EQ(car().verticalLean, 3);
  EXPECT_FLOAT_EQ(car().horizontalLean, -5);
  Pose shell = world().findByPath("/Car/Shell").pose();
  EXPECT_LT(angleBetween(shell.localRotation(), Quat::fromEuler(3, 0, -5)), 0.01f);

  car().canControl = false;
  // With the rates at 0 the lean would start back towards 0, so a value still at 3 shows that the
  // update was skipped.
  carObject().body().setAngularVelocity({0, 0, 0});
  carFrame(1.0f / 60);
  EXPECT_FLOAT_EQ(car().verticalLean, 3);  // no lean while the player has no control
}

}  // namespace
}  // namespace jr::test
