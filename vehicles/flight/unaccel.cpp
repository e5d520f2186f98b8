// unaccel: the release flags that make the drive and flight controllers drop their boost: raised by
// uno(), each cleared by the controller that applies it.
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
  t.staticField(JR_MEMBER(uncar), false);
  t.staticField(JR_MEMBER(unfly), false);
}

}  // namespace jr
