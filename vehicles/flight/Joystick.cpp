#include "vehicles/flight/Joystick.h"

namespace jr {

void Joystick::describe(ClassTable<Joystick>& t) {
  t.staticField("posit", &Joystick::posit, Vec2{});
  t.staticField("fly", &Joystick::fly, false);
}

}  // namespace jr
