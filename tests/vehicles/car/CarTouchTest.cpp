// The road car's touch input: tilt steering, the on-screen steering wheel held by one finger
// and the control images shown, hidden and placed in the GUI pass.
#include <algorithm>

#include "tests/vehicles/car/CarFixture.h"

namespace jr::test {
namespace {

// Every test loads a fresh car with `loadTouch` before it picks a steering mode, because the
// switches set by `useWheel` are fields of the loaded car.
class CarTouchTest : public CarFixture {
 protected:
  /// Touch mode; Speed 60 keeps the steering lock at the scene's 20 degrees.
  void loadTouch(Json fields = Json::object(), float guisHeight = 0) {
    // Set after the caller's fields, so a test can't turn touch mode off by accident.
    fields["mobileController"] = true;
    load({.fields = fields, .guisHeight = guisHeight});
    setForwardVelocity(20);
  }
  void useWheel() {
    // Both switches are needed: while tilt is on, a GUI pass clears the wheel switch again.
    car().useAccelerometerForSteer = false;
    car().steeringWheelControl = true;
  }
  /// The wheel's centre in touch coordinates plus an offset.
  Vec2 fromCentre(float dx, float dy) const {
    // Read from the car at each call, so it is valid only after a load has placed the wheel. Touch
    // y points up, so a negative `dy` lies below the centre.
    return car_->steeringWheelWheelCenter + Vec2{dx, dy};
  }
  void touch(Vec2 position, TouchPhase phase, int finger = 0) {
    // Replaces the whole touch list, so one finger is down at a time. Tests that need several
    // fingers call `setTouches` themselves.
    world().input().setTouches({Touch{finger, position, {}, phase}});
  }
  void noTouches() { world().input().setTouches({}); }
  float frontAngle() { return wheel("FL").steerAngle(); }
};

TEST_F(CarTouchTest, WheelPictureSitsInTheBottomLeftCorner) {
  loadTouch({{"steeringWheelGuiScale", 256}});
  // The size comes from the 1280 pixel screen width, about 474.07, and the 256 given in the fields
  // is overwritten.
  const float scale = 1280 / 2.7f;
  EXPECT_FLOAT_EQ(car().steeringWheelGuiScale, scale);
  const ScreenRect& rect = car().steeringWheelTextureRect;
  // The size is divided by the screen width before it is added, so the left edge moves by only
  // about 0.37 of a pixel, to 30.37.
  EXPECT_FLOAT_EQ(rect.x, 30 + scale / 1280);
  // GUI y points down: the top edge is at about 215.93 and the bottom edge at 690, which leaves 30
  // pixels below the picture. In touch coordinates the centre is then 30 plus half the size, about
  // 267.04.
  EXPECT_FLOAT_EQ(rect.y, -30 + 720 - scale);
  EXPECT_FLOAT_EQ(rect.width, scale);
  EXPECT_FLOAT_EQ(rect.height, scale);
  EXPECT_FLOAT_EQ(car().steeringWheelWheelCenter.x, rect.x + scale / 2);
  EXPECT_FLOAT_EQ(car().steeringWheelWheelCenter.y, 30 + scale / 2);  // touch y is up
  EXPECT_FALSE(car().steeringWheelIsTouching);
}

TEST_F(CarTouchTest, TiltSteersTheFrontWheelsWithinTheLock) {
  struct Case {
    float tiltX;
    bool driftMode;
    float driftAngle;
    float steerInput, angle;
  };
  // The input is twice the tilt and isn't clamped, but the angle is: 0.8 gives 1.6, then 32
  // degrees, cut to 20. A fifth of the drift angle is added after the clamp, so the last case
  // gives 20 - 2 = 18; clamping the sum of 32 - 2 instead would give 20.
  for (Case c : {Case{0.3f, false, 0, 0.6f, 12}, Case{0.8f, false, 0, 1.6f, 20},
                 Case{-0.8f, false, 0, -1.6f, -20}, Case{0.3f, true, 10, 0.6f, 14},
                 Case{0.3f, false, 10, 0.6f, 12}, Case{0.8f, true, -10, 1.6f, 18}}) {
    SCOPED_TRACE(testing::Message() << c.tiltX << " drift " << c.driftMode);
    loadTouch({{"driftMode", c.driftMode}});
    car().driftAngle = c.driftAngle;
    world().input().setTilt({c.tiltX, 0, 0});
    carPhysicsStep();
    EXPECT_NEAR(car().steerInput, c.steerInput, 1e-5f);
    EXPECT_NEAR(frontAngle(), c.angle, 1e-4f);
    EXPECT_NEAR(wheel("FR").steerAngle(), c.angle, 1e-4f);
  }
}

// The share is the negated wheel angle over its maximum, times the lock: 90 / 180 × 20 = 10. Drift
// mode adds a fifth of the drift angle, so a full turn with drift 10 gives 20 + 2 = 22, beyond the
// lock.
TEST_F(CarTouchTest, WheelModeSteersByTheWheelsShareOfItsLimitPlusDriftInDriftModeOnly) {
  struct Case {
    float wheelAngle, maximum;
    bool driftMode;
    float driftAngle;
    float angle;
  };
  // Lock 20; an anticlockwise (positive) wheel steers left; the sum is not clamped.
  for (Case c :
       {Case{-90, 180, false, 0, 10}, Case{90, 180, false, 0, -10}, Case{-180, 180, true, 10, 22},
        Case{-180, 180, false, 10, 20}, Case{-45, 90, true, -10, 8}}) {
    SCOPED_TRACE(testing::Message()
                 << c.wheelAngle << " of " << c.maximum << " drift " << c.driftMode);
    loadTouch({{"driftMode", c.driftMode}, {"steeringWheelMaximumSteerAngle", c.maximum}});
    useWheel();
    // No finger holds the wheel, yet the full 90 / 180 share is expected: the road wheels take the
    // angle held when the step began, before any return to centre.
    car().steeringWheelsteerAngle = c.wheelAngle;
    car().driftAngle = c.driftAngle;
    // Values that would show if either leaked into the result: an input of 0.7 would steer 14
    // degrees, and a tilt of 0.5 would steer the full 20.
    car().steerInput = 0.7f;
    world().input().setTilt({0.5f, 0, 0});
    carPhysicsStep();
    EXPECT_NEAR(frontAngle(), c.angle, 1e-4f);
    EXPECT_NEAR(wheel("FR").steerAngle(), c.angle, 1e-4f);
    EXPECT_FLOAT_EQ(car().steerInput, 0.7f);  // the wheel leaves the input alone
  }
}

TEST_F(CarTouchTest, FingerTurningClockwiseOnTheRightTurnsTheWheelRight) {
  loadTouch();
  useWheel();
  touch(fromCentre(100, 0), TouchPhase::Began);  // straight right: 90 degrees from up
  carPhysicsStep();
  EXPECT_TRUE(car().steeringWheelIsTouching);
  // The first contact only stores the finger's angle as the reference; turning starts with the
  // next change from it.
  EXPECT_FLOAT_EQ(car().steeringWheelOldAngle, 90);
  touch(fromCentre(100, -100), TouchPhase::Moved);  // down-right: 135
  carPhysicsStep();
  // The finger's angle grew from 90 to 135 and the wheel turned by the difference. Clockwise is
  // negative.
  EXPECT_NEAR(car().steeringWheelsteerAngle, -45, 1e-3f);
  // A further step is needed because the road wheels are set from the wheel angle held at the
  // start of a step, so a turn reaches them one step later.
  touch(fromCentre(100, -100), TouchPhase::Stationary);
  carPhysicsStep();
  EXPECT_NEAR(frontAngle(), 5, 1e-3f);  // 20 × 45 / 180
}

TEST_F(CarTouchTest, FingerTurningAnticlockwiseOnTheLeftTurnsTheWheelLeft) {
  loadTouch();
  useWheel();
  touch(fromCentre(-100, 0), TouchPhase::Began);
  carPhysicsStep();
  // Left of the centre, moving down is anticlockwise, so the same 45 degrees now count as
  // positive.
  touch(fromCentre(-100, -100), TouchPhase::Moved);
  // The second step finds the finger where it was and adds no turn; it only passes the 45 degrees
  // on to the road wheels.
  carPhysicsStep(2);
  EXPECT_NEAR(car().steeringWheelsteerAngle, 45, 1e-3f);
  EXPECT_NEAR(frontAngle(), -5, 1e-3f);
}

TEST_F(CarTouchTest, WheelStopsAtItsMaximumAngle) {
  loadTouch({{"steeringWheelMaximumSteerAngle", 30}});
  useWheel();
  touch(fromCentre(100, 0), TouchPhase::Began);
  carPhysicsStep();
  // The finger turns 45 degrees but the wheel stops at 30. Its share is then 30 / 30, which gives
  // the whole lock of 20.
  touch(fromCentre(100, -100), TouchPhase::Moved);
  carPhysicsStep(2);
  EXPECT_FLOAT_EQ(car().steeringWheelsteerAngle, -30);
  EXPECT_NEAR(frontAngle(), 20, 1e-3f);  // the full lock, not clamped further
}

TEST_F(CarTouchTest, FingerNearTheCentreTurnsNothingButMovesTheReference) {
  loadTouch();
  useWheel();
  touch(fromCentre(100, 0), TouchPhase::Began);
  carPhysicsStep();
  touch(fromCentre(5, 10), TouchPhase::Moved);  // 11 pixels from the centre
  carPhysicsStep();
  EXPECT_FLOAT_EQ(car().steeringWheelsteerAngle, 0);
  // The x offset comes first so that the angle is measured from straight up, as the car does it:
  // about 26.57 degrees.
  const float nearAngle = std::atan2(5.0f, 10.0f) * kRadToDeg;
  EXPECT_NEAR(car().steeringWheelOldAngle, nearAngle, 1e-3f);
  touch(fromCentre(100, 0), TouchPhase::Moved);
  carPhysicsStep();
  // The turn counts from the reference taken near the centre, 90 - 26.57 = 63.43 degrees. Had the
  // reference stayed at 90, the wheel wouldn't have moved.
  EXPECT_NEAR(car().steeringWheelsteerAngle, -(90 - nearAngle), 1e-3f);
}

TEST_F(CarTouchTest, ReleasedWheelReturnsSixDegreesPerStepAndSnapsToCentre) {
  loadTouch();
  useWheel();
  touch(fromCentre(100, 0), TouchPhase::Began);
  carPhysicsStep();
  touch(fromCentre(100, -100), TouchPhase::Moved);
  carPhysicsStep();
  touch(fromCentre(100, -100), TouchPhase::Ended);
  carPhysicsStep();
  EXPECT_FALSE(car().steeringWheelIsTouching);
  EXPECT_NEAR(car().steeringWheelsteerAngle, -45, 1e-3f);  // the release step keeps it
  noTouches();
  // Seven steps of 6 take 45 down to 3. The rest is smaller than a step, so the wheel goes to 0
  // instead of swinging past it to 3 on the other side, and then stays there.
  const float expected[] = {-39, -33, -27, -21, -15, -9, -3, 0, 0};
  for (float angle : expected) {
    carPhysicsStep();
    EXPECT_NEAR(car().steeringWheelsteerAngle, angle, 1e-3f);
  }
  EXPECT_EQ(car().touchId, 0);  // the last finger's id stays
}

TEST_F(CarTouchTest, CancelledTouchAlsoLetsGo) {
  loadTouch();
  useWheel();
  touch(fromCentre(100, 0), TouchPhase::Began);
  carPhysicsStep();
  touch(fromCentre(100, 0), TouchPhase::Canceled);
  carPhysicsStep();
  EXPECT_FALSE(car().steeringWheelIsTouching);
}

TEST_F(CarTouchTest, TouchBegunOutsideThePictureNeverTakesTheWheel) {
  loadTouch();
  useWheel();
  // Well outside the picture, which ends near 504 in both x and touch y.
  touch({900, 600}, TouchPhase::Began);
  carPhysicsStep();
  touch(fromCentre(100, 0), TouchPhase::Moved);
  carPhysicsStep();
  // A second move is needed to catch a late grab: if the wheel had been taken when the finger slid
  // onto it, these 45 degrees would turn it.
  touch(fromCentre(100, -100), TouchPhase::Moved);
  carPhysicsStep();
  EXPECT_FALSE(car().steeringWheelIsTouching);
  EXPECT_FLOAT_EQ(car().steeringWheelsteerAngle, 0);
}

TEST_F(CarTouchTest, LastOfSeveralNewFingersOnTheWheelWins) {
  loadTouch();
  useWheel();
  // Fingers 3 and 7 both land on the wheel, while 9 is outside the picture and must not count
  // although it comes last.
  world().input().setTouches({Touch{3, fromCentre(100, 0), {}, TouchPhase::Began},
                              Touch{7, fromCentre(0, 100), {}, TouchPhase::Began},
                              Touch{9, {1200, 700}, {}, TouchPhase::Began}});
  carPhysicsStep();
  EXPECT_EQ(car().touchId, 7);
  // Straight up is finger 7's angle. Finger 3 would have left 90, so the id and the reference
  // belong to the same finger.
  EXPECT_NEAR(car().steeringWheelOldAngle, 0, 1e-3f);
}

TEST_F(CarTouchTest, WithoutTiltOrWheelTheLastSteerInputSteers) {
  loadTouch();
  car().useAccelerometerForSteer = false;
  car().steerInput = -0.25f;
  world().input().setTilt({0.9f, 0, 0});
  carPhysicsStep();
  // The stored input times the lock, -0.25 × 20. The tilt of 0.9 would have given the full 20 to
  // the other side.
  EXPECT_NEAR(frontAngle(), -5, 1e-4f);
  EXPECT_FLOAT_EQ(car().steerInput, -0.25f);
}

TEST_F(CarTouchTest, TiltModeShowsPedalsAndHandbrakeAndMovesTheBrakePedalLeft) {
  loadTouch();
  // Tilt is still on from the load, so both modes are now requested and the GUI pass has to settle
  // it in favour of tilt.
  car().steeringWheelControl = true;
  guiPass();
  EXPECT_FALSE(car().leftArrow.object().activeSelf());
  EXPECT_FALSE(car().rightArrow.object().activeSelf());
  EXPECT_TRUE(car().handBrakeGui.object().activeSelf());
  EXPECT_TRUE(car().gasPedal.object().activeSelf());
  EXPECT_TRUE(car().brakePedal.object().activeSelf());
  EXPECT_TRUE(Near(car().brakePedal.object().pose().position(), {100, 100, 0}));
  EXPECT_FALSE(car().steeringWheelControl);  // tilt and wheel exclude each other
}

TEST_F(CarTouchTest, ArrowModeShowsArrowsAndPutsTheBrakePedalBack) {
  loadTouch();
  guiPass();  // tilt first: the pedal moves onto the left arrow
  car().useAccelerometerForSteer = false;
  guiPass();
  for (const UiImage* image : {&car().leftArrow, &car().rightArrow, &car().handBrakeGui,
                               &car().gasPedal, &car().brakePedal}) {
    EXPECT_TRUE(image->object().activeSelf()) << image->object().name();
  }
  // The pedal's own place. The first pass had moved it to x 100, so only an actual move back can
  // give 950.
  EXPECT_TRUE(Near(car().brakePedal.object().pose().position(), {950, 100, 0}));
}

TEST_F(CarTouchTest, WheelModeHidesArrowsAndDrawsTheTurnedWheel) {
  loadTouch({{"steeringWheelTexture", "wheel_picture"}, {"steeringWheelPivotPos", {4, -6}}});
  useWheel();
  car().steeringWheelsteerAngle = 30;
  const auto& commands = guiPass();
  EXPECT_FALSE(car().leftArrow.object().activeSelf());
  EXPECT_FALSE(car().rightArrow.object().activeSelf());
  const ScreenRect rect = car().steeringWheelTextureRect;
  // Searched for because other commands may come before the rotation.
  auto rotate = std::find_if(commands.begin(), commands.end(),
                             [](const GuiCommand& c) { return c.kind == GuiCommandKind::Rotate; });
  ASSERT_NE(rotate, commands.end());
  EXPECT_FLOAT_EQ(rotate->angle, -30);  // anticlockwise on screen
  EXPECT_FLOAT_EQ(rotate->pivot.x, rect.center().x + 4);
  EXPECT_FLOAT_EQ(rotate->pivot.y, rect.center().y - 6);
  // Guards the two reads that follow. The order matters: the picture is drawn under the rotation
  // and the matrix is popped right after it, so later drawing isn't turned.
  ASSERT_LT(rotate + 2, commands.end());
  EXPECT_EQ((rotate + 1)->kind, GuiCommandKind::Texture);
  EXPECT_EQ((rotate + 1)->texture.name, "wheel_picture");
  EXPECT_EQ((rotate + 1)->rect, rect);
  EXPECT_EQ((rotate + 2)->kind, GuiCommandKind::PopMatrix);
}

TEST_F(CarTouchTest, KeyboardModeHidesTheImagesButTiltStillShowsTheHandbrake) {
  load({.guisHeight = 1});  // no GUI pass yet
  for (const UiImage* image : {&car().leftArrow, &car().rightArrow, &car().handBrakeGui,
                               &car().gasPedal, &car().brakePedal}) {
    EXPECT_FALSE(image->object().activeSelf()) << image->object().name();
  }
  // Lowering the object ends the raised state in which a GUI pass leaves the images alone. The
  // next pass then shows the handbrake because tilt is on, even though touch mode is off.
  world().findByPath("/GUIS").pose().setPosition({0, 0, 0});
  guiPass();
  EXPECT_TRUE(car().handBrakeGui.object().activeSelf());
  EXPECT_FALSE(car().gasPedal.object().activeSelf());
  EXPECT_FALSE(car().leftArrow.object().activeSelf());
}

TEST_F(CarTouchTest, ImagesKeepTheirStateWhileTheModeSwitchIsRaised) {
  loadTouch(Json::object(), 1);
  // With the switch at height 1 the pass draws nothing and changes no image, so the left arrow
  // stays as loading left it.
  EXPECT_TRUE(guiPass().empty());
  EXPECT_TRUE(car().leftArrow.object().activeSelf());  // tilt mode would have hidden it
}

}  // namespace
}  // namespace jr::test
