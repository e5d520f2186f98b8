// whichoff: the request, raised by the refuel screen's continue button, that the next fuel gauge to
// be enabled fills its tank.
#include "mission/whichoff.h"

namespace jr {

void whichoff::beforeFirstFrame() { reset = false; }

void whichoff::describe(ClassTable<whichoff>& t) {
  t.staticField(JR_MEMBER(reset), false);
  t.staticField(JR_MEMBER(show), false);
}

}  // namespace jr
