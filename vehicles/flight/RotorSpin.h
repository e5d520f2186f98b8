// Turns a helicopter's rotor about its own up axis as fast as the engine runs: still with the
// engine cold, at full speed at full spool, so the blades show what the flight model does.
#pragma once

#include "core/Core.h"

namespace jr {

class HeliController;

class RotorSpin : public SceneScript {
 public:
  float fullSpeed = 1080;  // degrees per second at full engine spool
  float angle = 0;         // degrees turned, kept within one turn

  void onCreate();
  void onFrame();

  static void describe(ClassTable<RotorSpin>& t);

 private:
  HeliController* heli_ = nullptr;  // on the rotor's object or one above it
  Quat rest_;                       // the rotor's own local rotation, about which it turns
};

}  // namespace jr
