// The helicopter's rotor sound: the emitter on this object plays its loop louder and higher
// as the engine spools up, silent with the engine cold.
#pragma once

#include "core/Core.h"

namespace jr {

class HeliController;

class RotorSound : public SceneScript {
 public:
  float fullVolume = 0.9f;  // volume at full engine spool, 0..1
  float lowPitch = 0.55f;   // pitch with the engine cold
  float highPitch = 1.1f;   // pitch at full spool

  void onCreate();
  void onFrame();

  static void describe(ClassTable<RotorSound>& t);

 private:
  HeliController* heli_ = nullptr;  // on this object or one above it
};

}  // namespace jr
