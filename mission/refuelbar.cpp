// refuelbar: the refuel screen's gauge: fills at a steady rate from the moment the screen opens and
// shows the continue button once full; the button's go() brings the play view back and asks for a
// full tank.
#include "mission/refuelbar.h"

#include "mission/GaugeFill.h"
#include "mission/whichoff.h"

namespace jr {

void refuelbar::onCreate() {
  // Taken here because onEnabled and beforeFirstFrame both zero timer1.
  maxvar = timer1;
  onepercent = timer1 / 100;
}

void refuelbar::onEnabled() {
  timer1 = 0;
  gogo = true;
}

void refuelbar::beforeFirstFrame() {
  const float width = static_cast<float>(world().screen().width);
  timer1 = 0;
  max = width / 100 * (k * 100) * 0.95f;
  n = width;
  gogo = true;
}

void refuelbar::onFrame() {
  if (fuel_) fuel_->fillAmount = gaugeFill(timer1, maximum);
  if (timer1 >= maximum)
    gogo = false;
  else if (gogo)
    timer1 += world().clock().frameTime() * speed;
  // Tested again after the addition, so the button appears in the same frame that reaches maximum.
  if (timer1 >= maximum && button) button.setActive(true);
}

void refuelbar::showinterstitial() {
  if (button) button.setActive(true);
}

void refuelbar::go() {
  // Raised before gui is activated, so a gauge enabled with it already finds the request.
  whichoff::reset = true;
  if (gui) gui.setActive(true);
  if (button) button.setActive(false);
}

void refuelbar::describe(ClassTable<refuelbar>& t) {
  t.field(JR_MEMBER(button));
  t.field(JR_MEMBER(timer1));
  t.field(JR_MEMBER(maximum));
  t.field(JR_MEMBER(speed));
  t.field(JR_MEMBER(fuel_));
  t.field(JR_MEMBER(fuelphon));
  t.field(JR_MEMBER(max));
  t.field(JR_MEMBER(n));
  t.field(JR_MEMBER(k));
  t.field(JR_MEMBER(maxvar));
  t.field(JR_MEMBER(sized));
  t.field(JR_MEMBER(onepercent));
  t.field(JR_MEMBER(gogo));
  t.field(JR_MEMBER(gui));
  t.operation("go", &refuelbar::go);
  t.operation("showinterstitial", &refuelbar::showinterstitial);
}

}  // namespace jr
