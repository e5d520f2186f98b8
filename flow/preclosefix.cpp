/*
 * Polls a static flag every frame to show or hide ui; creating this script clears the flag.
 */
#include "flow/preclosefix.h"

namespace jr {

void preclosefix::onCreate() { preclose = false; }

void preclosefix::onFrame() {
  if (ui) ui.setActive(!preclose);
}

void preclosefix::describe(ClassTable<preclosefix>& t) {
  t.staticField("preclose", &preclosefix::preclose, false);
  t.field("ui", &preclosefix::ui);
}

}  // namespace jr
