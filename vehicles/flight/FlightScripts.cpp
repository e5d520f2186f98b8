#include "vehicles/flight/FlightScripts.h"

#include "core/ScriptRegistry.h"
#include "vehicles/flight/AeroplaneController.h"
#include "vehicles/flight/AeroplaneUserControl2Axis.h"
#include "vehicles/flight/CarAudio.h"
#include "vehicles/flight/CarController.h"
#include "vehicles/flight/CarSelfRighting.h"
#include "vehicles/flight/CarUserControl.h"
#include "vehicles/flight/Joystick.h"
#include "vehicles/flight/Wheel.h"
#include "vehicles/flight/grounded.h"
#include "vehicles/flight/turbines.h"
#include "vehicles/flight/unaccel.h"
#include "vehicles/flight/wingsanim.h"

namespace jr {

void registerFlightScripts(ScriptRegistry& registry) {
  registry.add<AeroplaneController>("AeroplaneController");
  registry.add<AeroplaneUserControl2Axis>("AeroplaneUserControl2Axis");
  registry.add<CarAudio>("CarAudio");
  registry.add<CarController>("CarController");
  registry.add<CarSelfRighting>("CarSelfRighting");
  registry.add<CarUserControl>("CarUserControl");
  registry.add<Wheel>("Wheel");
  registry.add<Joystick>("Joystick");
  registry.add<grounded>("grounded");
  registry.add<turbines>("turbines");
  registry.add<unaccel>("unaccel");
  registry.add<wingsanim>("wingsanim");
}

}  // namespace jr
