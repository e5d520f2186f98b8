// Re-centres a touch stick a moment after this object is enabled, so a stick shown again
// starts at rest.
#pragma once

#include "core/Core.h"

namespace jr {

class instnew : public SceneScript {
 public:
  SceneObject thisjoy;  // the object carrying the Joystick
  float ti = 0;         // delay, seconds of game time

  void onEnabled();

  static void describe(ClassTable<instnew>& t);

 private:
  TimedRoutine centerLater();
};

}  // namespace jr
