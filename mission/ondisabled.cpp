/*
 * The disable callback destroys the owning object, so it never comes back once disabled.
 */
#include "mission/ondisabled.h"

namespace jr {

void ondisabled::onDisabled() { object().destroy(); }

void ondisabled::describe(ClassTable<ondisabled>&) {}

}  // namespace jr
