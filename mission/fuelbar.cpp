// fuelbar: the fuel gauge of the play view: the tank, in seconds of movement, burns while the
// vehicle moves faster than a threshold; an empty tank swaps the play view for the refuel screen.
#include "mission/fuelbar.h"

#include "mission/FailScreenSpawner.h"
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
  // Where the empty tank ends the run instead of opening the refuel screen, the fail screen
  // says why, and going back to a checkpoint from it starts with a full tank.
  if (refuel && refuel.script<FailScreenSpawner>() && !refuel.activeSelf()) {
    FailScreenSpawner::recordReason("Out of fuel!");
    whichoff::reset = true;
  }
  if (refuel) refuel.setActive(true);
  if (all) all.setActive(false);
}

void fuelbar::describe(ClassTable<fuelbar>& t) {
  t.field(JR_MEMBER(timer1));
  t.field(JR_MEMBER(maximum));
  t.field(JR_MEMBER(fuel_));
  t.field(JR_MEMBER(Bg));
  t.field(JR_MEMBER(refuel));
  t.field(JR_MEMBER(all));
  t.field(JR_MEMBER(caro));
  t.field(JR_MEMBER(mincheck));
  t.field(JR_MEMBER(maxFuelWidth));
  t.field(JR_MEMBER(initialTimer1));
}

}  // namespace jr
