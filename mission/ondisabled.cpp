// ondisabled: removes its object the first time the object or the script is disabled, also when a
// parent is hidden.
#include "mission/ondisabled.h"

namespace jr {

void ondisabled::onDisabled() { object().destroy(); }

void ondisabled::describe(ClassTable<ondisabled>&) {}

}  // namespace jr
