// The road car's touch input: steering by device tilt or by an on-screen steering wheel
// held by one finger, and the control images shown, hidden and placed to match the mode.
#include <cmath>

#include "vehicles/car/CarControllerV2.h"

namespace jr {

namespace {

constexpr float kDeadZonePixels = 20;  // a finger this close to the wheel's centre turns nothing
// The on-screen wheel's side is the screen width divided by this: a bit over a third.
constexpr float kWheelScreenShare = 2.7f;

/// Unsigned angle in degrees between straight up and `offset`.
float angleFromUp(Vec2 offset) { return angleBetween(Vec3::up(), Vec3{offset.x, offset.y, 0}); }

void showImage(const UiImage& image, bool visible) {
  if (image) image.object().setActive(visible);
}

}  // namespace

void CarControllerV2::MobileGUI() {
  if (mobileController) return;
  showImage(gasPedal, false);
  showImage(brakePedal, false);
  showImage(leftArrow, false);
  showImage(rightArrow, false);
  showImage(handBrakeGui, false);
}

void CarControllerV2::SteeringWheelInit() {
  const Screen& screen = world().screen();
  const float width = static_cast<float>(screen.width);
  const float height = static_cast<float>(screen.height);
  steeringWheelGuiScale = width / kWheelScreenShare;
  steeringWheelIsTouching = false;
  // A square in the bottom-left corner whose bottom edge sits steeringWheelYOffset above the
  // screen's bottom edge.
  steeringWheelTextureRect = {steeringWheelXOffset + steeringWheelGuiScale / width,
                              -steeringWheelYOffset + (height - steeringWheelGuiScale),
                              steeringWheelGuiScale, steeringWheelGuiScale};
  const ScreenRect& rect = steeringWheelTextureRect;
  steeringWheelWheelCenter = {rect.x + rect.width * 0.5f, height - rect.y - rect.height * 0.5f};
  steeringWheelsteerAngle = 0;
}

void CarControllerV2::MobileSteeringInputs() {
  const float drift = driftMode ? driftSteerTerm() : 0.0f;
  float angle;
  if (useAccelerometerForSteer) {
    steerInput = world().input().tilt().x * gyroTiltMultiplier;
    angle = Clamp(steerInput * SteerAngle, -SteerAngle, SteerAngle) + drift;
  } else if (steeringWheelControl) {
    // An anticlockwise wheel (positive angle) steers left.
    angle = SteerAngle * (-steeringWheelsteerAngle / steeringWheelMaximumSteerAngle) + drift;
  } else {
    angle = Clamp(steerInput * SteerAngle, -SteerAngle, SteerAngle) + drift;
  }
  Wheel_FL.setSteerAngle(angle);
  Wheel_FR.setSteerAngle(angle);
}

void CarControllerV2::SteeringWheelControlling() {
  const std::vector<Touch>& touches = world().input().touches();
  if (steeringWheelIsTouching) {
    for (const Touch& touch : touches) {
      if (touch.fingerId != touchId) continue;
      touchPos = touch.position;
      if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        steeringWheelIsTouching = false;
      }
    }
    Vec2 offset = touchPos - steeringWheelWheelCenter;
    float fingerAngle = angleFromUp(offset);
    if (offset.length() > kDeadZonePixels) {
      // The unsigned angle grows clockwise on the right half and anticlockwise on the left.
      float turned = fingerAngle - steeringWheelOldAngle;
      if (touchPos.x > steeringWheelWheelCenter.x) {
        steeringWheelsteerAngle -= turned;
      } else {
        steeringWheelsteerAngle += turned;
      }
    }
    if (steeringWheelsteerAngle > steeringWheelMaximumSteerAngle) {
      steeringWheelsteerAngle = steeringWheelMaximumSteerAngle;
    } else if (steeringWheelsteerAngle < -steeringWheelMaximumSteerAngle) {
      steeringWheelsteerAngle = -steeringWheelMaximumSteerAngle;
    }
    steeringWheelOldAngle = fingerAngle;
    return;
  }

  const float height = static_cast<float>(world().screen().height);
  for (const Touch& touch : touches) {
    if (touch.phase != TouchPhase::Began) continue;
    Vec2 guiPoint{touch.position.x, height - touch.position.y};
    if (!steeringWheelTextureRect.contains(guiPoint)) continue;
    steeringWheelIsTouching = true;
    steeringWheelOldAngle = angleFromUp(touch.position - steeringWheelWheelCenter);
    touchId = touch.fingerId;
  }
  // Back to centre, also in the step a finger grabs the wheel.
  steeringWheelsteerAngle = MoveTowards(steeringWheelsteerAngle, 0,
                                        steeringWheelResetPosSpeed * world().clock().frameTime());
}

void CarControllerV2::controlImages() {
  if (useAccelerometerForSteer) {
    // Tilt and the on-screen wheel exclude each other.
    showImage(leftArrow, false);
    showImage(rightArrow, false);
    showImage(handBrakeGui, true);
    if (brakePedal && leftArrow) {
      brakePedal.object().pose().setPosition(leftArrow.object().pose().position());
    }
    steeringWheelControl = false;
    if (mobileController) {
      showImage(gasPedal, true);
      showImage(brakePedal, true);
      showImage(handBrakeGui, true);
    }
  } else if (mobileController) {
    showImage(leftArrow, true);
    showImage(rightArrow, true);
    showImage(handBrakeGui, true);
    if (brakePedal) brakePedal.object().pose().setPosition(defBrakePedalPosition);
    showImage(gasPedal, true);
    showImage(brakePedal, true);
    showImage(handBrakeGui, true);
  }

  if (steeringWheelControl && mobileController) {
    showImage(leftArrow, false);
    showImage(rightArrow, false);
    ImmediateGui& gui = world().gui();
    const ScreenRect& rect = steeringWheelTextureRect;
    // The GUI turns clockwise for positive angles; the wheel's angle is anticlockwise.
    gui.rotateAround(-steeringWheelsteerAngle, rect.center() + steeringWheelPivotPos);
    gui.texture(rect, steeringWheelTexture);
    gui.popMatrix();  // back to the matrix saved at the start of the pass
    gui.pushMatrix();
  }
}

}  // namespace jr
