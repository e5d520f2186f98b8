/*
 * Runs a timer from zero to maximum and turns it into the gauge's fill each frame. onEnabled
 * restarts the timer and sets gogo, which lets it advance; onFrame clears gogo once the timer
 * arrives. go() then leaves the screen through the shared flag whichoff::reset.
 */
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
  t.field("button", &refuelbar::button);
  t.field("timer1", &refuelbar::timer1);
  t.field("maximum", &refuelbar::maximum);
  t.field("speed", &refuelbar::speed);
  t.field("fuel_", &refuelbar::fuel_);
  t.field("fuelphon", &refuelbar::fuelphon);
  t.field("max", &refuelbar::max);
  t.field("n", &refuelbar::n);
  t.field("k", &refuelbar::k);
  t.field("maxvar", &refuelbar::maxvar);
  t.field("sized", &refuelbar::sized);
  t.field("onepercent", &refuelbar::onepercent);
  t.field("gogo", &refuelbar::gogo);
  t.field("gui", &refuelbar::gui);
  t.operation("go", &refuelbar::go);
  t.operation("showinterstitial", &refuelbar::showinterstitial);
}

}  // namespace jr
