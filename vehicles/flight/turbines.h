// The flying car's jets: the flames and their glows fade in and out with the jet sound while
// the jets fire. The vehicle reset writes `fire` and `col` directly.
#pragma once

#include "core/Core.h"

namespace jr {

class turbines : public SceneScript {
 public:
  Rgba tcol;           // flame colour; its alpha follows the glow level a frame behind
  ParticleEmitter l;   // left flame
  ParticleEmitter r;   // right flame
  ParticleEmitter lg;  // left glow
  ParticleEmitter rg;  // right glow
  float col = 0;       // glow level, 0 dark, 1 full (may overshoot by one step)
  float speed = 0;     // fade rate, levels per second
  bool fire = false;   // jets on
  SoundEmitter audi;   // jet sound
  float nitro = 0;     // subtracted from the glow level to give the sound volume

  /// The fly button: switches the jets and shows both flames.
  void starto();

  void onFrame();

  static void describe(ClassTable<turbines>& t);
};

}  // namespace jr
