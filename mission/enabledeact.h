// Hides the refuel screen whenever its own object becomes enabled (the play view returning).
#pragma once

#include "core/Core.h"

namespace jr {

class enabledeact : public SceneScript {
 public:
  SceneObject refuel;  // the refuel screen

  void onEnabled();

  static void describe(ClassTable<enabledeact>& t);
};

}  // namespace jr
