/*
 * Takes the count once, so children added or removed later don't change it.
 */
#include "mission/countways.h"

namespace jr {

void countways::beforeFirstFrame() { counts = object().childCount(); }

void countways::describe(ClassTable<countways>& t) { t.field("counts", &countways::counts); }

}  // namespace jr
