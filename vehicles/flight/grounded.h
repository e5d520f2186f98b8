// The flying car's ground probe: a ray down the car's own down axis publishes whether the car
// rests on the ground, for the drive and flight controllers and the engine sound.
#pragma once

#include "core/Core.h"

namespace jr {

class grounded : public SceneScript {
 public:
  static inline bool groundeds = false;  // the car touches the ground
  bool gr = false;                       // copy of groundeds
  float distToGround = 0;                // metres from the object's origin to the ground at rest

  void onFrame();

  static void describe(ClassTable<grounded>& t);
};

}  // namespace jr
