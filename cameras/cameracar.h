// A camera that only turns to look at its target, smoothly or at once.
#pragma once

#include "core/Core.h"

namespace jr {

class cameracar : public SceneScript {
 public:
  Pose target;         // the object looked at
  float damping = 6;   // turn rate while smooth, 1/s
  bool smooth = true;  // ease towards the target instead of facing it at once

  void beforeFirstFrame();
  void afterFrame();

  static void describe(ClassTable<cameracar>& t);
};

}  // namespace jr
