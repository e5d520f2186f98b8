// The road car's on-screen controls: held pedals, arrows and hand brake, or the keys, whichever
// is pushed further, become the car's throttle, steering and hand brake in touch mode.
#include "vehicles/car/DriveButtons.h"

#include "tests/vehicles/car/CarFixture.h"

namespace jr::test {
namespace {

class DriveButtonsTest : public CarFixture {
 protected:
  /// A touch-mode car with the controls' script on "/Controls" driving it.
  void loadWithButtons(Json buttonFields = {{"car", "/Car"}}, bool touchMode = true) {
    CarScene scene;
    // Touch mode is a field of the car, not of the controls, so a test can pair the controls with
    // a car that listens to the keys only.
    scene.fields = {{"mobileController", touchMode}};
    scene.extraObjects = Json::array(
        {{{"name", "Controls"},
          {"scripts", Json::array({{{"class", "DriveButtons"}, {"fields", buttonFields}}})}}});
    load(scene);
    buttons_ = world().findByPath("/Controls").script<DriveButtons>();
    // load() has already run the set-up frame, so the script's start-up checks and its changes to
    // the car are done by now. A failed assertion leaves only this helper, not the test that
    // called it.
    ASSERT_NE(buttons_, nullptr);
  }
  DriveButtons& buttons() { return *buttons_; }

 private:
  // Points into the fixture's world and is replaced on each load; a reference taken from buttons()
  // before that must not be used again.
  DriveButtons* buttons_ = nullptr;
};

TEST_F(DriveButtonsTest, TheArrowsReplaceTiltSteeringUnlessTheControlsAskForTilt) {
  for (bool tilt : {false, true}) {
    SCOPED_TRACE(tilt);
    loadWithButtons({{"car", "/Car"}, {"tiltSteering", tilt}});
    // Already true before any GUI pass: the controls write this flag during set-up, overriding
    // what the car had. The pass that follows is needed only for the images.
    EXPECT_EQ(car().useAccelerometerForSteer, tilt);
    guiPass();
    // The car's own pass then shows the arrows (or hides them for tilt) and all the rest.
    EXPECT_EQ(car().leftArrow.object().activeSelf(), !tilt);
    EXPECT_EQ(car().rightArrow.object().activeSelf(), !tilt);
    for (const UiImage* image : {&car().gasPedal, &car().brakePedal, &car().handBrakeGui})
      EXPECT_TRUE(image->object().activeSelf()) << image->object().name();
  }
}

TEST_F(DriveButtonsTest, HeldControlsAndKeysDriveTheCarTheStrongerCounting) {
  struct Case {
    const char* what;
    bool gas, brake, left, right, handBrake;
    float keysVertical, keysHorizontal;
    float motor, steer;
  };
  const Case cases[] = {
      {"nothing held", false, false, false, false, false, 0, 0, 0, 0},
      {"gas pedal", true, false, false, false, false, 0, 0, 1, 0},
      {"brake wins over gas", true, true, false, false, false, 0, 0, -1, 0},
      {"left arrow", false, false, true, false, false, 0, 0, 0, -1},
      {"both arrows cancel", false, false, true, true, false, 0, 0, 0, 0},
      {"hand brake alone", false, false, false, false, true, 0, 0, 0, 0},
      {"keys alone", false, false, false, false, false, 0.4f, -0.6f, 0.4f, -0.6f},
      {"a full pedal beats a light key", true, false, false, true, false, -0.5f, -0.3f, 1, 1},
  };
  // One car serves all rows, so each row first releases every control and sets both axes, even to
  // 0; otherwise a pedal held in one row would leak into the next.
  loadWithButtons();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    buttons().releaseGas();
    buttons().releaseBrake();
    buttons().releaseLeft();
    buttons().releaseRight();
    buttons().releaseHandBrake();
    if (c.gas) buttons().pressGas();
    if (c.brake) buttons().pressBrake();
    if (c.left) buttons().pressLeft();
    if (c.right) buttons().pressRight();
    if (c.handBrake) buttons().pressHandBrake();
    world().input().setAxis("Vertical", c.keysVertical);
    world().input().setAxis("Horizontal", c.keysHorizontal);
    // Only the controls' step runs, so the car's fields are seen exactly as the controls wrote
    // them. In the last row the pedal's 1 beats the key's -0.5 by size, and the right arrow's 1
    // beats -0.3, signs playing no part.
    buttons().onPhysicsStep();
    EXPECT_FLOAT_EQ(car().motorInput, c.motor);
    EXPECT_FLOAT_EQ(car().steerInput, c.steer);
    EXPECT_EQ(car().andHandBrake, c.handBrake);
  }
}

TEST_F(DriveButtonsTest, TheCarSteersByTheArrowsAndBrakesByTheHandBrakeButton) {
  loadWithButtons();
  setForwardVelocity(20);  // Speed 60 keeps the lock at the scene's 20 degrees
  buttons().pressRight();
  buttons().pressHandBrake();
  // The controls must step before the car, which then uses the values just written: a steering
  // input of 1 times the 20 degree lock gives 20.
  buttons().onPhysicsStep();
  carPhysicsStep();
  EXPECT_NEAR(wheel("FL").steerAngle(), 20, 1e-4f);
  EXPECT_GT(wheel("RL").brakeTorque(), 0) << "the rear wheels locked";
}

TEST_F(DriveButtonsTest, TheWheelOrTiltSteersByItselfWhileThePedalsStillCount) {
  loadWithButtons();
  car().steeringWheelControl = true;
  // Stands for a value set by the on-screen wheel. The held left arrow would turn it into -1 if
  // the controls wrote the steering, while the gas pedal must still get through as 1.
  car().steerInput = 0.25f;
  buttons().pressLeft();
  buttons().pressGas();
  buttons().onPhysicsStep();
  EXPECT_FLOAT_EQ(car().steerInput, 0.25f);
  EXPECT_FLOAT_EQ(car().motorInput, 1);
}

TEST_F(DriveButtonsTest, HiddenControlsLetGoOfTheCar) {
  loadWithButtons();
  buttons().pressGas();
  buttons().pressHandBrake();
  // Passes the held controls on to the car first, so the zeros below prove a release and not an
  // input that never arrived.
  buttons().onPhysicsStep();
  // No step runs after this, so hiding the controls must itself clear both their own held flags
  // and what they last wrote to the car.
  world().findByPath("/Controls").setActive(false);
  EXPECT_FALSE(buttons().gas);
  EXPECT_FALSE(buttons().handBrake);
  EXPECT_EQ(car().motorInput, 0);
  EXPECT_FALSE(car().andHandBrake);
}

TEST_F(DriveButtonsTest, AMissingOrKeysOnlyCarIsReportedAndLeftAlone) {
  struct Case {
    const char* what;
    Json fields;
    bool touchMode;
    const char* message;
  };
  const Case cases[] = {
      {"no car", Json::object(), true, "no car to drive"},
      {"not a road car", {{"car", "/GUIS"}}, true, "/GUIS has no CarControllerV2"},
      {"keys only", {{"car", "/Car"}}, false, "/Car drives by the keys only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadWithButtons(c.fields, c.touchMode);
    // The prefix and the message must stand in the same log line, so a report from another script
    // does not count.
    bool found = false;
    for (const LogLine& line : world().log().lines())
      found = found || (line.text.find("DriveButtons on /Controls: ") != std::string::npos &&
                        line.text.find(c.message) != std::string::npos);
    EXPECT_TRUE(found) << c.message;
    buttons().pressGas();
    // A value the controls would not write: if they were still driving the car, the held gas pedal
    // would change it to 1.
    car().motorInput = 0.3f;
    buttons().onPhysicsStep();
    EXPECT_FLOAT_EQ(car().motorInput, 0.3f) << "left alone";
  }
}

}  // namespace
}  // namespace jr::test
