// On the player's vehicle: water entering its trigger volume swaps the play view for the
// crash screen.
#pragma once

#include "core/Core.h"

namespace jr {

class watercheck : public SceneScript {
 public:
  SceneObject unwater;  // the crash screen, shown on water contact
  SceneObject Game;     // the play view, hidden on water contact

  void onTriggerEnter(Collider other);

  static void describe(ClassTable<watercheck>& t);
};

}  // namespace jr
