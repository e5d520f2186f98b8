/*
 * Raises two class-wide flags together and lowers both on creation.
 */
#include "vehicles/flight/unaccel.h"

namespace jr {

void unaccel::uno() {
  uncar = true;
  unfly = true;
}

// Statics outlive their instance, so requests left pending are dropped here.
void unaccel::onCreate() {
  uncar = false;
  unfly = false;
}

void unaccel::describe(ClassTable<unaccel>& t) {
  t.staticField("uncar", &unaccel::uncar, false);
  t.staticField("unfly", &unaccel::unfly, false);
}

}  // namespace jr
