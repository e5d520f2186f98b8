// instnew: re-centres a touch stick a moment after this object is enabled, so a stick shown again
// starts at rest.
#include "vehicles/flight/instnew.h"

#include "vehicles/flight/Joystick.h"

namespace jr {

void instnew::onEnabled() { startRoutine(centerLater()); }

TimedRoutine instnew::centerLater() {
  co_await waitSeconds(ti);
  // Looked up when the time is up: the stick may have gone meanwhile.
  if (!thisjoy) co_return;
  if (auto* stick = thisjoy.script<Joystick>()) stick->center();
}

void instnew::describe(ClassTable<instnew>& t) { t.field(JR_MEMBER(thisjoy)).field(JR_MEMBER(ti)); }

}  // namespace jr
