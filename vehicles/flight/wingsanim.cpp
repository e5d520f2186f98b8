#include "vehicles/flight/wingsanim.h"

namespace jr {

void wingsanim::describe(ClassTable<wingsanim>& t) {
  t.field("size", &wingsanim::size);
  t.field("open", &wingsanim::open);
  t.staticField("opened", &wingsanim::opened, false);
}

}  // namespace jr
