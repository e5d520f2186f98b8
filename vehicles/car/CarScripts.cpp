// Registration of the road car's script classes.
#include "vehicles/car/CarScripts.h"

#include "core/ScriptRegistry.h"
#include "vehicles/car/CarControllerV2.h"
#include "vehicles/car/DriveButtons.h"

namespace jr {

void registerCarScripts(ScriptRegistry& registry) {
  registry.add<CarControllerV2>("CarControllerV2");
  registry.add<DriveButtons>("DriveButtons");
}

}  // namespace jr
