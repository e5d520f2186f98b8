// A warning that blinks with a beep every repic seconds (plus the frame that notices).
#pragma once

#include "core/Core.h"

namespace jr {

class warningo : public SceneScript {
 public:
  SoundClip clip;     // the beep
  SoundEmitter audi;  // plays the beep
  SceneObject warn;   // the blinking object
  float pic = 0;      // seconds since the last blink
  float repic = 0;    // blink period, seconds

  void onFrame();

  static void describe(ClassTable<warningo>& t);
};

}  // namespace jr
