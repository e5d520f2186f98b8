/*
 * Names a waypoint's fields for the class table; WaypointMover reads `delay` and `callFunction` on
 * arrival.
 */
#include "mission/Waypoint.h"

namespace jr {

void Waypoint::describe(ClassTable<Waypoint>& t) {
  t.field("color", &Waypoint::color);
  t.field("radius", &Waypoint::radius);
  t.field("iconName", &Waypoint::iconName);
  t.field("delay", &Waypoint::delay);
  t.field("callFunction", &Waypoint::callFunction);
}

}  // namespace jr
