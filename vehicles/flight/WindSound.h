// The rush of air around the flying car in flight: the emitter on this object swells with the
// car's speed while the wings are open and fades out once they fold.
#pragma once

#include "core/Core.h"

namespace jr {

class WindSound : public SceneScript {
 public:
  PhysicsBody car;          // the body whose speed is heard
  float quietSpeed = 5;     // m/s at and below which the wind is silent
  float loudSpeed = 40;     // m/s from which it is at full volume
  float fullVolume = 0.8f;  // volume at loudSpeed, 0..1
  float fadePerSecond = 1;  // how fast the volume follows, per second

  void beforeFirstFrame();
  void onFrame();

  static void describe(ClassTable<WindSound>& t);
};

}  // namespace jr
