#include "mission/siren.h"

namespace jr {

void siren::describe(ClassTable<siren>& t) { t.field("playings", &siren::playings); }

}  // namespace jr
