// The one list of the game's script folders.
#include "app/GameScripts.h"

#include "ads/AdsScripts.h"
#include "analytics/AnalyticsScripts.h"
#include "cameras/CameraScripts.h"
#include "compliance/ComplianceScripts.h"
#include "core/ScriptRegistry.h"
#include "flow/FlowScripts.h"
#include "mission/MissionScripts.h"
#include "sdk/SdkScripts.h"
#include "vehicles/car/CarScripts.h"
#include "vehicles/flight/FlightScripts.h"

namespace jr {

// Registering again is harmless: a class already under its name keeps its table.
void registerGameScripts(ScriptRegistry& registry) {
  registerCarScripts(registry);
  registerFlightScripts(registry);
  registerCameraScripts(registry);
  registerMissionScripts(registry);
  registerSdkScripts(registry);
  registerAdScripts(registry);
  registerFlowScripts(registry);
  registerAnalyticsScripts(registry);
  registerComplianceScripts(registry);
}

}  // namespace jr
