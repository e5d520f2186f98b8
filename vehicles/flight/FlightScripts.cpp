/*
 * Fills the caller's registry with the flight script classes, one add call per class, each pairing
 * a C++ type with its name as text. It keeps no state of its own. Classes such as HeliController
 * list their own fields and operations in a static describe, so a new field needs no change here,
 * while a new class needs both an include and an add line.
 */
#include "vehicles/flight/FlightScripts.h"

#include "core/ScriptRegistry.h"
#include "vehicles/flight/AeroplaneController.h"
#include "vehicles/flight/AeroplaneUserControl2Axis.h"
#include "vehicles/flight/CarAudio.h"
#include "vehicles/flight/CarController.h"
#include "vehicles/flight/CarSelfRighting.h"
#include "vehicles/flight/CarUserControl.h"
#include "vehicles/flight/FlightHint.h"
#include "vehicles/flight/HeliController.h"
#include "vehicles/flight/HoldButton.h"
#include "vehicles/flight/InputButton.h"
#include "vehicles/flight/Joystick.h"
#include "vehicles/flight/RotorSound.h"
#include "vehicles/flight/RotorSpin.h"
#include "vehicles/flight/StickKeys.h"
#include "vehicles/flight/Wheel.h"
#include "vehicles/flight/WindSound.h"
#include "vehicles/flight/boom.h"
#include "vehicles/flight/car_fly.h"
#include "vehicles/flight/carou.h"
#include "vehicles/flight/centerjoy.h"
#include "vehicles/flight/checkbounce.h"
#include "vehicles/flight/controlls.h"
#include "vehicles/flight/copywings.h"
#include "vehicles/flight/grounded.h"
#include "vehicles/flight/instnew.h"
#include "vehicles/flight/posio.h"
#include "vehicles/flight/posiowait.h"
#include "vehicles/flight/rigidbodystats.h"
#include "vehicles/flight/rotatapotata.h"
#include "vehicles/flight/turbines.h"
#include "vehicles/flight/unaccel.h"
#include "vehicles/flight/wingsanim.h"

namespace jr {

void registerFlightScripts(ScriptRegistry& registry) {
  // The compiler checks the type in the angle brackets, which must be declared by one of the
  // headers above, but not the text beside it: a misspelt name still builds.
  registry.add<AeroplaneController>("AeroplaneController");
  registry.add<AeroplaneUserControl2Axis>("AeroplaneUserControl2Axis");
  registry.add<CarAudio>("CarAudio");
  registry.add<CarController>("CarController");
  registry.add<CarSelfRighting>("CarSelfRighting");
  registry.add<CarUserControl>("CarUserControl");
  registry.add<Wheel>("Wheel");
  registry.add<HeliController>("HeliController");
  registry.add<FlightHint>("FlightHint");
  registry.add<HoldButton>("HoldButton");
  registry.add<InputButton>("InputButton");
  registry.add<RotorSpin>("RotorSpin");
  registry.add<RotorSound>("RotorSound");
  registry.add<WindSound>("WindSound");
  registry.add<Joystick>("Joystick");
  registry.add<StickKeys>("StickKeys");
  // From here on the class names start in lower case, and the text repeats each one letter for
  // letter, case included.
  registry.add<grounded>("grounded");
  registry.add<turbines>("turbines");
  registry.add<unaccel>("unaccel");
  registry.add<wingsanim>("wingsanim");
  registry.add<car_fly>("car_fly");
  registry.add<copywings>("copywings");
  registry.add<controlls>("controlls");
  registry.add<checkbounce>("checkbounce");
  registry.add<boom>("boom");
  registry.add<rotatapotata>("rotatapotata");
  registry.add<rigidbodystats>("rigidbodystats");
  registry.add<carou>("carou");
  registry.add<instnew>("instnew");
  registry.add<posio>("posio");
  registry.add<centerjoy>("centerjoy");
  registry.add<posiowait>("posiowait");
}

}  // namespace jr
