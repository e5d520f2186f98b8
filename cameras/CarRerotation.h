// Measures its distance to the player's car every frame and, while `look` is set, turns the
// car to face it.
#pragma once

#include "core/Core.h"

namespace jr {

class CarRerotation : public SceneScript {
 public:
  float distance = 0;     // the last measured distance to the car, metres
  float maxdistance = 0;  // not read
  Pose PlayerCar;         // the car measured and turned
  bool look = false;      // turn the car towards this object

  void onFrame();

  static void describe(ClassTable<CarRerotation>& t);
};

}  // namespace jr
