#include "vehicles/flight/turbines.h"

namespace jr {

void turbines::describe(ClassTable<turbines>& t) {
  t.field("col", &turbines::col);
  t.field("fire", &turbines::fire);
}

}  // namespace jr
