/*
 * Turns the shared stick position and the "Fire1" button into one Move call on the object's
 * AeroplaneController in each physics step. The controller is looked up once at creation, and
 * without one the step does nothing.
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
  // The stick's x is negated, so x = 0.5 is sent as −0.5. The third input is held at 0.
  aeroplane->Move(-stick.x, stick.y, 0, speed, airBrakes);
}

void AeroplaneUserControl2Axis::describe(ClassTable<AeroplaneUserControl2Axis>& t) {
  t.field(JR_MEMBER(pos))
      .field(JR_MEMBER(speed))
      .field(JR_MEMBER(maxRollAngle))
      .field(JR_MEMBER(maxPitchAngle))
      .field(JR_MEMBER(aeroplane));
}

}  // namespace jr
