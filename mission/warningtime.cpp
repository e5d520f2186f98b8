// warningtime: a countdown shown on its own text that ends the run when it reaches zero; it
// restarts at 10 seconds each time its object is enabled.
#include "mission/warningtime.h"

#include "mission/FailScreenSpawner.h"
#include "mission/TextNumbers.h"

namespace jr {

namespace {
constexpr float kCountdownSeconds = 10;
}  // namespace

void warningtime::onEnabled() { ti = kCountdownSeconds; }

void warningtime::onFrame() {
  if (UiText label = object().text()) writeWholeNumber(label->text, {}, ti);
  ti -= world().clock().frameTime() * speedtime;
  if (ti <= 0) {
    FailScreenSpawner::recordReason("Time is up!");
    if (btoom) btoom.setActive(true);
    if (game) game.setActive(false);
  }
}

void warningtime::describe(ClassTable<warningtime>& t) {
  t.field(JR_MEMBER(ti));
  t.field(JR_MEMBER(game));
  t.field(JR_MEMBER(btoom));
  t.field(JR_MEMBER(speedtime));
}

}  // namespace jr
