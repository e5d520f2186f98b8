#include "vehicles/flight/grounded.h"

namespace jr {

void grounded::describe(ClassTable<grounded>& t) {
  t.staticField("groundeds", &grounded::groundeds, false);
}

}  // namespace jr
