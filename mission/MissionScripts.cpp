/*
 * Ties the mission script classes to the text names they are registered under. One function makes
 * a flat series of add calls on the caller's registry, each giving a class as the template
 * argument and its name as a string. The function keeps no state of its own, so what it sets up
 * lives in the registry passed in.
 */
#include "mission/MissionScripts.h"

#include "core/ScriptRegistry.h"
#include "mission/CarGuiHider.h"
#include "mission/CheckpointGate.h"
#include "mission/CollisionPenalty.h"
#include "mission/FailScreenSpawner.h"
#include "mission/FailZone.h"
#include "mission/HardLanding.h"
#include "mission/MissionTimer.h"
#include "mission/Nimbrel.h"
#include "mission/Razmers.h"
#include "mission/RefuelStation.h"
#include "mission/SpeedReadout.h"
#include "mission/Torchelight.h"
#include "mission/VehicleSwitch.h"
#include "mission/Waypoint.h"
#include "mission/WaypointMover.h"
#include "mission/WaypointsHolder.h"
#include "mission/awakeposition.h"
#include "mission/checkoff.h"
#include "mission/checkpoint.h"
#include "mission/cola.h"
#include "mission/controlportol.h"
#include "mission/copypos.h"
#include "mission/copyrotation.h"
#include "mission/countways.h"
#include "mission/destroy.h"
#include "mission/enabla.h"
#include "mission/enablasparentmesh.h"
#include "mission/enablea.h"
#include "mission/enablecheck.h"
#include "mission/enablecheck2.h"
#include "mission/enabledeact.h"
#include "mission/flames.h"
#include "mission/fpsdisplay.h"
#include "mission/fuelbar.h"
#include "mission/green.h"
#include "mission/green1.h"
#include "mission/ondisabled.h"
#include "mission/parento.h"
#include "mission/portals.h"
#include "mission/randomcar.h"
#include "mission/refuelbar.h"
#include "mission/respawntime.h"
#include "mission/rotcopy.h"
#include "mission/siren.h"
#include "mission/spawncar.h"
#include "mission/warning_message.h"
#include "mission/warningo.h"
#include "mission/warningtime.h"
#include "mission/watercheck.h"
#include "mission/waterhide.h"
#include "mission/whichoff.h"
#include "mission/zwaterb.h"

namespace jr {

// The class and the string on a line are separate arguments, and the compiler does not compare
// them: renaming a class leaves its registered name as it was until the string is edited too. Each
// add needs the full class, hence the header includes above.
void registerMissionScripts(ScriptRegistry& registry) {
  registry.add<green>("green");
  registry.add<siren>("siren");
  registry.add<checkpoint>("checkpoint");
  registry.add<VehicleSwitch>("VehicleSwitch");
  registry.add<fuelbar>("fuelbar");
  registry.add<refuelbar>("refuelbar");
  registry.add<whichoff>("whichoff");
  registry.add<enabledeact>("enabledeact");
  registry.add<watercheck>("watercheck");
  registry.add<zwaterb>("zwaterb");
  registry.add<respawntime>("respawntime");
  registry.add<awakeposition>("awakeposition");
  registry.add<spawncar>("spawncar");
  registry.add<portals>("portals");
  registry.add<controlportol>("controlportol");
  registry.add<warning_message>("warning_message");
  registry.add<warningo>("warningo");
  registry.add<warningtime>("warningtime");
  registry.add<flames>("flames");
  registry.add<Torchelight>("Torchelight");
  registry.add<checkoff>("checkoff");
  registry.add<parento>("parento");
  registry.add<copypos>("copypos");
  registry.add<copyrotation>("copyrotation");
  // A class of its own beside copyrotation, under its own name; the two entries are not aliases.
  registry.add<rotcopy>("rotcopy");
  registry.add<countways>("countways");
  registry.add<destroy>("destroy");
  registry.add<enabla>("enabla");
  registry.add<enablasparentmesh>("enablasparentmesh");
  registry.add<enablea>("enablea");
  registry.add<enablecheck>("enablecheck");
  registry.add<enablecheck2>("enablecheck2");
  registry.add<fpsdisplay>("fpsdisplay");
  registry.add<green1>("green1");
  registry.add<ondisabled>("ondisabled");
  registry.add<randomcar>("randomcar");
  // Nimbrel::onCreate also looks for "cola", but there it is the name of a scene object, which
  // must carry this script to give the sky its colour.
  registry.add<cola>("cola");
  registry.add<Nimbrel>("Nimbrel");
  registry.add<waterhide>("waterhide");
  registry.add<Razmers>("Razmers");
  registry.add<Waypoint>("Waypoint");
  registry.add<WaypointsHolder>("WaypointsHolder");
  // MoverLanes asserts that this class is aligned to 64 bytes and spans at least three cache
  // lines, because its pass over the movers prefetches them by line.
  registry.add<WaypointMover>("WaypointMover");
  registry.add<CheckpointGate>("CheckpointGate");
  registry.add<CarGuiHider>("CarGuiHider");
  registry.add<FailScreenSpawner>("FailScreenSpawner");
  // Has no header of its own name among the includes; its class comes in through one of the
  // others.
  registry.add<CheckpointRestartButton>("CheckpointRestartButton");
  registry.add<SpeedReadout>("SpeedReadout");
  registry.add<RefuelStation>("RefuelStation");
  registry.add<CollisionPenalty>("CollisionPenalty");
  registry.add<MissionTimer>("MissionTimer");
  registry.add<FailZone>("FailZone");
  // A further script class needs both its include and a line here.
  registry.add<HardLanding>("HardLanding");
}

}  // namespace jr
