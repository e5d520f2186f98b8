#include "app/GameScripts.h"

#include "core/ScriptRegistry.h"
#include "vehicles/car/CarScripts.h"

namespace jr {

void registerGameScripts(ScriptRegistry& registry) {
  static bool done = false;
  if (done) return;
  done = true;
  (void)registry;
  // Each folder adds its registration function here: registerCarScripts(registry); ...
  registerCarScripts(registry);
}

}  // namespace jr
