#include "vehicles/flight/CarUserControl.h"

#include "vehicles/flight/CarController.h"
#include "vehicles/flight/Joystick.h"

namespace jr {

void CarUserControl::accel() { gas = true; }
void CarUserControl::deaccel() { gas = false; }
void CarUserControl::braking() { brake = true; }
void CarUserControl::unbraking() { brake = false; }

void CarUserControl::onCreate() { car = object().script<CarController>(); }

void CarUserControl::onFrame() {
  if (gas) pos.y = 1;
  if (brake) pos.y = -1;  // brake wins when both are held
  if (!gas && !brake) pos.y = 0;
}

void CarUserControl::onPhysicsStep() {
  // A knob pushed right gives a negative x; the controller steers right for positive input.
  if (car) car->Move(-Joystick::posit.x, pos.y);
}

void CarUserControl::describe(ClassTable<CarUserControl>& t) {
  t.field(JR_MEMBER(car)).field(JR_MEMBER(pos)).field(JR_MEMBER(gas)).field(JR_MEMBER(brake));
  t.operation("accel", &CarUserControl::accel)
      .operation("deaccel", &CarUserControl::deaccel)
      .operation("braking", &CarUserControl::braking)
      .operation("unbraking", &CarUserControl::unbraking);
}

}  // namespace jr
