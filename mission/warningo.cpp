// warningo: a warning that blinks with a beep every repic seconds (plus the frame that notices).
#include "mission/warningo.h"

namespace jr {

void warningo::onFrame() {
  if (pic < repic) {
    pic += world().clock().frameTime();
    return;
  }
  if (audi) audi->playOneShot(clip);
  // A toggle, so a full on-off cycle takes two periods.
  if (warn) warn.setActive(!warn.activeInHierarchy());
  pic = 0;
}

void warningo::describe(ClassTable<warningo>& t) {
  t.field(JR_MEMBER(clip));
  t.field(JR_MEMBER(audi));
  t.field(JR_MEMBER(warn));
  t.field(JR_MEMBER(pic));
  t.field(JR_MEMBER(repic));
}

}  // namespace jr
