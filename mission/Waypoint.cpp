// Waypoint: a marker of a waypoint path: where a mover heads, how long it waits there and which
// operation it calls on arrival.
#include "mission/Waypoint.h"

namespace jr {

void Waypoint::describe(ClassTable<Waypoint>& t) {
  t.field(JR_MEMBER(color));
  t.field(JR_MEMBER(radius));
  t.field(JR_MEMBER(iconName));
  t.field(JR_MEMBER(delay));
  t.field(JR_MEMBER(callFunction));
}

}  // namespace jr
