// A volume the player's vehicle must never enter (a river, a canyon floor, the sea beyond the
// map): entering it ends the run on the fail screen with this zone's reason.
#pragma once

#include <string>

#include "core/Core.h"

namespace jr {

class FailZone : public SceneScript {
 public:
  SceneObject vehicle;                          // the player's vehicle; "Truck" when left out
  std::string reason = "Fell into the water!";  // what the fail screen says
  SceneObject Game;                             // the play view, hidden when the run ends
  SceneObject btoom;                            // the failure object (the fail-screen spawner)

  void onTriggerEnter(Collider other);

  static void describe(ClassTable<FailZone>& t);
};

}  // namespace jr
