// respawntime: the crash screen's countdown: "正在重生: " and the seconds left to the respawn,
// shown on the text of its own object.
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

void respawntime::describe(ClassTable<respawntime>& t) { t.field(JR_MEMBER(resptime)); }

}  // namespace jr
