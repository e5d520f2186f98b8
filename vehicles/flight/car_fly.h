// The flying car's mode switch: names the car's object "_FlyCar" while the wings are fully
// open and "_Car" otherwise, with the road drag in drive mode. The drive and flight controllers
// on the same object compare that name.
#pragma once

#include "core/Core.h"

namespace jr {

class car_fly : public SceneScript {
 public:
  bool fly = false;        // copy of wingsanim::opened, taken every frame
  bool grounded = false;   // scene value; not read
  float distToGround = 0;  // scene value, metres; not read

  void onFrame();

  static void describe(ClassTable<car_fly>& t);
};

}  // namespace jr
