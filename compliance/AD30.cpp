// AD30: an alternative agreement panel switch between the agreement panel and the game's own panel;
// the first one in the game is the instance, later ones remove their objects.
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
  t.field(JR_MEMBER(agreeMent));
  t.field(JR_MEMBER(gamePanel));
  t.staticField(JR_MEMBER(instance), nullptr);
  t.operation("AgreeBtnOnclick", &AD30::AgreeBtnOnclick);
  t.operation("AgreeOkOnClick", &AD30::AgreeOkOnClick);
}

}  // namespace jr
