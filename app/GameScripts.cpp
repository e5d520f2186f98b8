#include "app/GameScripts.h"

#include "analytics/AnalyticsScripts.h"
#include "cameras/CameraScripts.h"
#include "core/ScriptRegistry.h"
#include "flow/FlowScripts.h"
#include "mission/MissionScripts.h"
#include "sdk/SdkScripts.h"
#include "vehicles/car/CarScripts.h"
#include "vehicles/flight/FlightScripts.h"

namespace jr {

void registerGameScripts(ScriptRegistry& registry) {
  static bool done = false;
  if (done) return;
  done = true;
  (void)registry;
  // Each folder adds its registration function here: registerCarScripts(registry); ...
  registerCarScripts(registry);
  registerFlightScripts(registry);
  registerCameraScripts(registry);
  registerMissionScripts(registry);
  registerSdkScripts(registry);
  registerFlowScripts(registry);
  registerAnalyticsScripts(registry);
}

}  // namespace jr
