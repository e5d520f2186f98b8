/*
 * Keeps one shared instance and swaps two panels, hiding one before showing the other; an unset
 * panel is skipped.
 */
#include "compliance/AD30.h"

namespace jr {

AD30* AD30::instance = nullptr;

void AD30::onCreate() {
  if (!instance)
    instance = this;
  else
    object().destroy();
}

void AD30::onDestroy() {
  // A duplicate removed by onCreate also ends here, and the test keeps it from clearing the first
  // one's pointer.
  if (instance == this) instance = nullptr;
}

void AD30::AgreeBtnOnclick() {
  if (gamePanel) gamePanel.setActive(false);
  if (agreeMent) agreeMent.setActive(true);
}

void AD30::AgreeOkOnClick() {
  if (agreeMent) agreeMent.setActive(false);
  if (gamePanel) gamePanel.setActive(true);
}

void AD30::describe(ClassTable<AD30>& t) {
  t.field("agreeMent", &AD30::agreeMent);
  t.field("gamePanel", &AD30::gamePanel);
  t.staticField("instance", &AD30::instance, nullptr);
  t.operation("AgreeBtnOnclick", &AD30::AgreeBtnOnclick);
  t.operation("AgreeOkOnClick", &AD30::AgreeOkOnClick);
}

}  // namespace jr
