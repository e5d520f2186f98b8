#include "vehicles/car/DriveButtons.h"

#include <cmath>
#include <string_view>

namespace jr {

namespace {

/// The input pushed further from rest.
float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

void DriveButtons::describe(ClassTable<DriveButtons>& t) {
  t.field(JR_MEMBER(car))
      .field(JR_MEMBER(tiltSteering))
      .field(JR_MEMBER(gas))
      .field(JR_MEMBER(brake))
      .field(JR_MEMBER(left))
      .field(JR_MEMBER(right))
      .field(JR_MEMBER(handBrake));
  t.operation("pressGas", &DriveButtons::pressGas)
      .operation("releaseGas", &DriveButtons::releaseGas)
      .operation("pressBrake", &DriveButtons::pressBrake)
      .operation("releaseBrake", &DriveButtons::releaseBrake)
      .operation("pressLeft", &DriveButtons::pressLeft)
      .operation("releaseLeft", &DriveButtons::releaseLeft)
      .operation("pressRight", &DriveButtons::pressRight)
      .operation("releaseRight", &DriveButtons::releaseRight)
      .operation("pressHandBrake", &DriveButtons::pressHandBrake)
      .operation("releaseHandBrake", &DriveButtons::releaseHandBrake);
}

CarControllerV2* DriveButtons::controller() {
  if (!car) return nullptr;  // also once the car is gone
  return controller_;
}

void DriveButtons::beforeFirstFrame() {
  const std::string where = "DriveButtons on " + object().path() + ": ";
  if (!car) {
    world().log().error(where + "no car to drive");
    return;
  }
  controller_ = car.script<CarControllerV2>();
  if (!controller_) {
    world().log().error(where + car.path() + " has no CarControllerV2");
    return;
  }
  if (!controller_->mobileController) {
    world().log().error(
        where + car.path() +
        " drives by the keys only (mobileController off); its controls stay hidden");
  }
  // The car forces tilt steering on at its creation; the arrows replace it here.
  controller_->useAccelerometerForSteer = tiltSteering;
}

void DriveButtons::onPhysicsStep() {
  CarControllerV2* c = controller();
  if (!c || !c->mobileController) return;
  const Input& input = world().input();
  c->motorInput = stronger(input.axis("Vertical"), pedalValue(gas, brake));
  // Tilt and the on-screen wheel steer by themselves.
  if (!c->useAccelerometerForSteer && !c->steeringWheelControl)
    c->steerInput = stronger(input.axis("Horizontal"), steerValue(left, right));
  c->andHandBrake = handBrake;
}

void DriveButtons::onDisabled() {
  // Hidden controls must not leave the car driving: a pause screen takes the finger away.
  gas = brake = left = right = handBrake = false;
  if (CarControllerV2* c = controller()) {
    c->motorInput = 0;
    c->andHandBrake = false;
  }
}

}  // namespace jr
