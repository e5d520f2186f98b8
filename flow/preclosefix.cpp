// preclosefix: hides one user-interface object while the exit window is open.
#include "flow/preclosefix.h"

namespace jr {

void preclosefix::onCreate() { preclose = false; }

void preclosefix::onFrame() {
  if (ui) ui.setActive(!preclose);
}

void preclosefix::describe(ClassTable<preclosefix>& t) {
  t.staticField(JR_MEMBER(preclose), false);
  t.field(JR_MEMBER(ui));
}

}  // namespace jr
