// enabla: shows an object before the first frame.
#include "mission/enabla.h"

namespace jr {

void enabla::beforeFirstFrame() {
  if (o1) o1.setActive(true);
}

void enabla::describe(ClassTable<enabla>& t) { t.field(JR_MEMBER(o1)); }

}  // namespace jr
