/*
 * Clears the static reset flag before the first frame, so a request left from an earlier scene is
 * dropped.
 */
#include "mission/whichoff.h"

namespace jr {

void whichoff::beforeFirstFrame() { reset = false; }

void whichoff::describe(ClassTable<whichoff>& t) {
  t.staticField("reset", &whichoff::reset, false);
  t.staticField("show", &whichoff::show, false);
}

}  // namespace jr
