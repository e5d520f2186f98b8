#include "mission/MissionScripts.h"

#include "core/ScriptRegistry.h"
#include "mission/green.h"
#include "mission/siren.h"

namespace jr {

void registerMissionScripts(ScriptRegistry& registry) {
  registry.add<green>("green");
  registry.add<siren>("siren");
}

}  // namespace jr
