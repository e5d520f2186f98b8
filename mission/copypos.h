// Each time it is enabled, puts its object at another object's pose, optionally with that
// object's velocity.
#pragma once

#include "core/Core.h"

namespace jr {

class copypos : public SceneScript {
 public:
  Pose cop;              // the pose to copy
  bool velocit = false;  // also copy the velocity of cop's body

  void onEnabled();

  static void describe(ClassTable<copypos>& t);
};

}  // namespace jr
