// A camera held at a fixed world offset beside its target, along world x; it never turns.
#pragma once

#include "core/Core.h"

namespace jr {

class SideCamera : public SceneScript {
 public:
  Pose target;          // the object followed
  float distance = 70;  // along world x from the target, metres

  void afterFrame();

  static void describe(ClassTable<SideCamera>& t);
};

}  // namespace jr
