/*
 * Counts down from 3 on the game clock and writes the remainder to its text each frame; it only
 * displays and starts no respawn itself.
 */
#include "mission/respawntime.h"

#include "mission/TextNumbers.h"

namespace jr {

namespace {
constexpr float kCountdownSeconds = 3;
}  // namespace

void respawntime::onEnabled() { resptime = kCountdownSeconds; }

void respawntime::onFrame() {
  resptime -= world().clock().frameTime();
  if (UiText label = object().text()) writeWholeNumber(label->text, "正在重生: ", resptime);
}

void respawntime::describe(ClassTable<respawntime>& t) {
  t.field("resptime", &respawntime::resptime);
}

}  // namespace jr
