// countways: counts its object's direct children before the first frame.
#include "mission/countways.h"

namespace jr {

void countways::beforeFirstFrame() { counts = object().childCount(); }

void countways::describe(ClassTable<countways>& t) { t.field(JR_MEMBER(counts)); }

}  // namespace jr
