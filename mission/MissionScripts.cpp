#include "mission/MissionScripts.h"

#include "core/ScriptRegistry.h"
#include "mission/Nimbrel.h"
#include "mission/Razmers.h"
#include "mission/Waypoint.h"
#include "mission/WaypointMover.h"
#include "mission/WaypointsHolder.h"
#include "mission/cola.h"
#include "mission/green.h"
#include "mission/siren.h"
#include "mission/waterhide.h"

namespace jr {

void registerMissionScripts(ScriptRegistry& registry) {
  registry.add<green>("green");
  registry.add<siren>("siren");
  registry.add<cola>("cola");
  registry.add<Nimbrel>("Nimbrel");
  registry.add<waterhide>("waterhide");
  registry.add<Razmers>("Razmers");
  registry.add<Waypoint>("Waypoint");
  registry.add<WaypointsHolder>("WaypointsHolder");
  registry.add<WaypointMover>("WaypointMover");
}

}  // namespace jr
