#include "vehicles/flight/FlightScripts.h"

#include "core/ScriptRegistry.h"
#include "vehicles/flight/HeliController.h"
#include "vehicles/flight/HoldButton.h"
#include "vehicles/flight/Joystick.h"
#include "vehicles/flight/grounded.h"
#include "vehicles/flight/turbines.h"
#include "vehicles/flight/unaccel.h"
#include "vehicles/flight/wingsanim.h"

namespace jr {

void registerFlightScripts(ScriptRegistry& registry) {
  registry.add<HeliController>("HeliController");
  registry.add<HoldButton>("HoldButton");
  registry.add<Joystick>("Joystick");
  registry.add<grounded>("grounded");
  registry.add<turbines>("turbines");
  registry.add<unaccel>("unaccel");
  registry.add<wingsanim>("wingsanim");
}

}  // namespace jr
