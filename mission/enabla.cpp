/*
 * Activates o1 once; nothing here keeps it active afterwards.
 */
#include "mission/enabla.h"

namespace jr {

void enabla::beforeFirstFrame() {
  if (o1) o1.setActive(true);
}

void enabla::describe(ClassTable<enabla>& t) { t.field("o1", &enabla::o1); }

}  // namespace jr
