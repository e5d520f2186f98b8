// Keeps the car's on-screen controls away while a screen is up: the car draws its GUI only
// while "GUIS" stands at height 0, so this moves "GUIS" to height 1 while its object is
// active in the scene and back to 0 when the object goes away.
#pragma once

#include "core/Core.h"

namespace jr {

class CarGuiHider : public SceneScript {
 public:
  void onEnabled();
  void onDisabled();

  static void describe(ClassTable<CarGuiHider>& t);
};

}  // namespace jr
