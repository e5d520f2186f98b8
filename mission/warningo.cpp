/*
 * Adds up frame time in pic until it reaches repic, then acts and starts over.
 */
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
  t.field("clip", &warningo::clip);
  t.field("audi", &warningo::audi);
  t.field("warn", &warningo::warn);
  t.field("pic", &warningo::pic);
  t.field("repic", &warningo::repic);
}

}  // namespace jr
