// The siren: two lights whose ranges swell and shrink in turn, optional flare lights paired
// with them, and a siren sound, all running while the siren is on.
#pragma once

#include "core/Core.h"

namespace jr {

class siren : public SceneScript {
 public:
  LightSource siren1;     // first siren light; its range is animated
  LightSource siren2;     // second siren light
  SoundEmitter audi;      // the siren sound; only its volume changes
  float speed = 0;        // range change, units per second
  float sirenmax = 0;     // upper range bound
  float sirenmin = 0;     // lower range bound
  float sir1 = 1.4f;      // current range of siren1
  float sir2 = 0.84f;     // current range of siren2
  bool isblue = false;    // phase: set while sir1 grows and sir2 shrinks
  bool playings = false;  // the siren is on
  float volummax = 0;     // sound volume while on
  bool useflare = false;  // drive the flare lights
  LightSource ss1;        // flare paired with siren1
  LightSource ss2;        // flare paired with siren2

  /// The siren button: switches the siren on or off.
  void playsiren();

  void onFrame();

  static void describe(ClassTable<siren>& t);
};

}  // namespace jr
