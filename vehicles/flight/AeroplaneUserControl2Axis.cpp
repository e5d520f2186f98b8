/*
 * Feeds the flight model on each physics step: the shared joystick position becomes roll and
 * pitch, and either source of "Fire1" works the air brakes. The controller is looked up once at
 * creation, and without one the step does nothing.
 */
#include "vehicles/flight/AeroplaneUserControl2Axis.h"

#include "vehicles/flight/AeroplaneController.h"
#include "vehicles/flight/Joystick.h"

namespace jr {

void AeroplaneUserControl2Axis::onCreate() { aeroplane = object().script<AeroplaneController>(); }

void AeroplaneUserControl2Axis::onPhysicsStep() {
  if (!aeroplane) return;
  const Vec2 stick = Joystick::posit;
  // The on-screen controls press "Fire1" through the virtual service, a keyboard through input.
  const bool airBrakes = world().virtualInput().button("Fire1") || world().input().button("Fire1");
  // Yaw stays zero, so turns come from banking. speed serves as the throttle input, which Move
  // clamps to -1..1.
  aeroplane->Move(-stick.x, stick.y, 0, speed, airBrakes);
}

void AeroplaneUserControl2Axis::describe(ClassTable<AeroplaneUserControl2Axis>& t) {
  t.field("pos", &AeroplaneUserControl2Axis::pos)
      .field("speed", &AeroplaneUserControl2Axis::speed)
      .field("maxRollAngle", &AeroplaneUserControl2Axis::maxRollAngle)
      .field("maxPitchAngle", &AeroplaneUserControl2Axis::maxPitchAngle)
      .field("aeroplane", &AeroplaneUserControl2Axis::aeroplane);
}

}  // namespace jr
