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

void instnew::describe(ClassTable<instnew>& t) {
  t.field("thisjoy", &instnew::thisjoy).field("ti", &instnew::ti);
}

}  // namespace jr
