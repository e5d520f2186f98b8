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
  t.field("ti", &warningtime::ti);
  t.field("game", &warningtime::game);
  t.field("btoom", &warningtime::btoom);
  t.field("speedtime", &warningtime::speedtime);
}

}  // namespace jr
