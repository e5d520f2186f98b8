#include "mission/fuelbar.h"

#include "mission/GaugeFill.h"
#include "mission/whichoff.h"

namespace jr {

void fuelbar::beforeFirstFrame() {
  if (!Bg) return;
  if (UiRect rect = Bg.object().rect()) {
    const Screen& screen = world().screen();
    maxFuelWidth =
        rect->rect({static_cast<float>(screen.width), static_cast<float>(screen.height)}).width;
  }
}

void fuelbar::onEnabled() {
  if (!whichoff::reset) return;
  timer1 = maximum;
  whichoff::reset = false;
}

void fuelbar::onFrame() {
  // The gauge shows the level before this frame's burn; an empty tank is acted on from the
  // frame after the burn that emptied it.
  if (fuel_) fuel_->fillAmount = gaugeFill(timer1, maximum);
  if (timer1 > 0) {
    if (caro && caro.velocity().length() > mincheck) timer1 -= world().clock().frameTime();
    return;
  }
  if (refuel) refuel.setActive(true);
  if (all) all.setActive(false);
}

void fuelbar::describe(ClassTable<fuelbar>& t) {
  t.field("timer1", &fuelbar::timer1);
  t.field("maximum", &fuelbar::maximum);
  t.field("fuel_", &fuelbar::fuel_);
  t.field("Bg", &fuelbar::Bg);
  t.field("refuel", &fuelbar::refuel);
  t.field("all", &fuelbar::all);
  t.field("caro", &fuelbar::caro);
  t.field("mincheck", &fuelbar::mincheck);
  t.field("maxFuelWidth", &fuelbar::maxFuelWidth);
  t.field("initialTimer1", &fuelbar::initialTimer1);
}

}  // namespace jr
