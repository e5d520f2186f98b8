// Creation and set-up of the road car: forced switches, the driven axle, the physics step,
// centre of mass, its sound emitters, the mode switch "GUIS", missing references.
#include "tests/vehicles/car/CarFixture.h"

namespace jr::test {
namespace {

// Checks the state the car is in once load has run its set-up, and how it copes with scenes that
// lack something. Most tests change one part of the CarScene, load it and read the script's
// fields, the body, the sound emitters or the log. Tests about repeated reports or the mode switch
// also run real frames, since their outcome depends on what happens after set-up.
class CarSetupTest : public CarFixture {};

// The scene asks for the opposite of both expected values, so the test passes only if set-up
// overwrites them.
TEST_F(CarSetupTest, TiltSteeringStartsOnAndDashboardOffWhateverTheSceneSays) {
  load({.fields = {{"useAccelerometerForSteer", false}, {"dashBoard", true}}});
  EXPECT_TRUE(car().useAccelerometerForSteer);
  EXPECT_FALSE(car().dashBoard);
}

TEST_F(CarSetupTest, WheelTypeChoiceSetsTheDrivenAxle) {
  struct Case {
    int choice;
    bool fwd, rwd;
  };
  // Only 1 selects the rear axle here; the out-of-range choices 2 and -1 fall back to the front.
  for (Case c :
       {Case{0, true, false}, Case{1, false, true}, Case{2, true, false}, Case{-1, true, false}}) {
    SCOPED_TRACE(c.choice);
    load({.fields = {{"_wheelTypeChoise", c.choice}}});
    EXPECT_EQ(car().fwd, c.fwd);
    EXPECT_EQ(car().rwd, c.rwd);
  }
}

TEST_F(CarSetupTest, GuiWidthIsHalfTheScreenInWholePixelsLessTwoHundred) {
  // The odd width tells whole-pixel division apart: 1081 / 2 is 540, less 200 is 340, where a
  // float division would give 340.5. Width 401 lands exactly on 0.
  for (auto [width, expected] : {std::pair{1081, 340.0f}, {1280, 440.0f}, {401, 0.0f}}) {
    SCOPED_TRACE(width);
    CarScene scene;
    scene.screen.width = width;
    load(scene);
    EXPECT_EQ(car().guiWidth, expected);
  }
}

TEST_F(CarSetupTest, SetsPhysicsStepCentreOfMassAndSpinLimit) {
  load({.carScale = {2, 1, 0.5f}});
  EXPECT_FLOAT_EQ(world().clock().physicsStep(), 0.03f);
  PhysicsBody body = carObject().body();
  Vec3 com = body.centerOfMass();
  // The COM marker sits at (0, 0.2, 0.1) in the car's frame, scaled by the car's own scale.
  EXPECT_FLOAT_EQ(com.x, 0);
  EXPECT_FLOAT_EQ(com.y, 0.2f);
  // This is the component that proves the scaling, 0.1 * 0.5 = 0.05; x is zero and y has a scale
  // of 1, so neither would notice its absence.
  EXPECT_FLOAT_EQ(com.z, 0.05f);
  EXPECT_FLOAT_EQ(body.maxAngularVelocity(), 5);
}

// Apart from SteerAngle the expected numbers come from the fixture's default scene, so editing its
// wheel friction or torque curve means editing them here.
TEST_F(CarSetupTest, CopiesSteerAngleFrictionCurvesAndStiffnesses) {
  load({.fields = {{"SteerAngle", 25}}});
  EXPECT_FLOAT_EQ(car().defSteerAngle, 25);
  EXPECT_FLOAT_EQ(car().StiffnessRear, 1.0f);
  EXPECT_FLOAT_EQ(car().StiffnessFront, 1.0f);
  EXPECT_EQ(car().RearLeftFriction, wheel("RL").sidewaysFriction());
  EXPECT_FLOAT_EQ(car().FrontRightFriction.asymptoteValue, 0.75f);
  ASSERT_EQ(car().GearRatio.size(), 4u);
  EXPECT_FLOAT_EQ(car().GearRatio[2], 0.6f);
}

TEST_F(CarSetupTest, MakesThreeSoundEmittersOnTheCar) {
  load();
  struct Expected {
    const char* name;
    // A pointer to member lets each row name the script field it checks, read below with
    // car().*e.field.
    SceneObject CarControllerV2::*field;
    float minDistance;
    const char* clip;
    bool playing;
  };
  for (const Expected& e :
       {Expected{"EngineSound", &CarControllerV2::engineAudio, 5, "engine", true},
        Expected{"SkidSound", &CarControllerV2::skidAudio, 10, "skid", true},
        Expected{"CrashSound", &CarControllerV2::crashAudio, 10, "", false}}) {
    SCOPED_TRACE(e.name);
    SceneObject holder = car().*e.field;
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder.name(), e.name);
    EXPECT_EQ(holder.parent(), carObject());
    EXPECT_TRUE(Near(holder.pose().position(), carObject().pose().position()));
    SoundEmitter sound = holder.sound();
    ASSERT_TRUE(sound);
    EXPECT_FLOAT_EQ(sound->minDistance, e.minDistance);
    EXPECT_EQ(sound->clip.name, e.clip);
    EXPECT_EQ(sound->playing, e.playing);
    // The engine and skid loops already run from set-up at volume 0, so they are silent until
    // something raises the volume. The crash emitter is not playing yet.
    if (e.playing) {
      EXPECT_TRUE(sound->loop);
      EXPECT_FLOAT_EQ(sound->volume(), 0);
    }
  }
}

TEST_F(CarSetupTest, FindsTheTouchImagesAndTheCamera) {
  load({.fields = {{"mobileController", true}}});
  EXPECT_EQ(car().gasPedal.object().name(), "GasPedal");
  EXPECT_EQ(car().brakePedal.object().name(), "BrakePedal");
  EXPECT_EQ(car().leftArrow.object().name(), "Lefto");
  EXPECT_EQ(car().rightArrow.object().name(), "Righto");
  EXPECT_EQ(car().handBrakeGui.object().name(), "HandBrake");
  EXPECT_EQ(car().camo.name(), "cam2");
  // The brake pedal's starting position equals the scene's numbers because "Canvas" has no offset
  // of its own.
  EXPECT_TRUE(Near(car().defBrakePedalPosition, {950, 100, 0}));
}

// The fields deliberately point at the wrong images, so the right names afterwards show that the
// lookup by name wins over the scene.
TEST_F(CarSetupTest, NamedControlObjectsReplaceImagesTheSceneSetInTheirFields) {
  load({.fields = {{"mobileController", true},
                   {"gasPedal", "/Canvas/Lefto"},
                   {"handBrakeGui", "/Canvas/Righto"}}});
  EXPECT_EQ(car().gasPedal.object().name(), "GasPedal");
  EXPECT_EQ(car().handBrakeGui.object().name(), "HandBrake");
}

TEST_F(CarSetupTest, ModeSwitchAtHeightOneMutesTheCameraListenerForGood) {
  struct Case {
    float height;
    bool muted;
  };
  // Height 1 is matched narrowly: both 0.5 and 1.0001 leave the listener on.
  for (Case c : {Case{1, true}, Case{0, false}, Case{0.5f, false}, Case{1.0001f, false}}) {
    SCOPED_TRACE(c.height);
    load({.guisHeight = c.height});
    world().runFrame();
    EXPECT_EQ(world().find("cam2").listener()->enabled, !c.muted);
  }
  load({.guisHeight = 1});
  world().runFrame();
  // Moving the switch back to zero after the mute must not turn the listener on again.
  world().find("GUIS").pose().setPosition({0, 0, 0});
  world().runFrame();
  EXPECT_FALSE(world().find("cam2").listener()->enabled);
}

TEST_F(CarSetupTest, MissingWheelsAreReportedOnceAndTheGameGoesOn) {
  load({.withWheels = false});
  // Thirty frames give a per-frame report ample chance to repeat, while exactly one error line per
  // reference is allowed below.
  world().runFrames(30);
  const ConsoleLog& log = world().log();
  for (const char* reference : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR", "PhysicsBody"}) {
    SCOPED_TRACE(reference);
    int lines = 0;
    for (const LogLine& line : log.lines()) {
      if (line.level == LogLevel::Error && line.text.find("/Car") != std::string::npos &&
          line.text.find(reference) != std::string::npos) {
        ++lines;
      }
    }
    EXPECT_EQ(lines, 1);
  }
}

TEST_F(CarSetupTest, MissingSceneObjectsAreReportedByName) {
  load({.withSceneObjects = false});
  world().runFrames(5);
  // The quotes are part of the search text, so a longer name that merely contains one of these
  // does not count.
  for (const char* name : {"\"GUIS\"", "\"cam2\"", "\"GasPedal\"", "\"BrakePedal\"", "\"Lefto\"",
                           "\"Righto\"", "\"HandBrake\""}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(world().log().contains(name));
  }
  // With no "GUIS" to read a height from, the car draws nothing.
  EXPECT_TRUE(world().gui().lastPass().empty());
}

// One extra wheel is paired with an empty mesh list. The rotation list still gets one entry, as it
// follows the wheels and not the meshes.
TEST_F(CarSetupTest, ExtraWheelWithoutAMeshIsReportedAndSkipped) {
  CarScene scene;
  scene.fields = {{"ExtraRearWheels", {"RL"}}, {"ExtraRearWheelsT", Json::array()}};
  load(scene);
  EXPECT_TRUE(world().log().contains("ExtraRearWheels[0]"));
  EXPECT_EQ(car().RotationValueExtra.size(), 1u);
  world().runFrames(5);  // nothing indexes past the mesh list
}

// By the drift term seen with a divider of 5, a drift angle of 20 would add 4 degrees. Here the
// steering must be the input times the lock and nothing more, with the lock read from the car
// instead of written as a number.
TEST_F(CarSetupTest, ZeroAssistanceDividerIsReportedAndLeavesTheDriftTermOut) {
  load({.fields = {{"steeringAssistanceDivider", 0}}});
  EXPECT_TRUE(world().log().contains("steeringAssistanceDivider"));
  car().driftAngle = 20;
  world().input().setAxis("Horizontal", 0.5f);
  carPhysicsStep();
  EXPECT_FLOAT_EQ(wheel("FL").steerAngle(), 0.5f * car().SteerAngle);
}

}  // namespace
}  // namespace jr::test
