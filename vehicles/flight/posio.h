// Snaps its object to a fixed left (x = -0.8) or right (x = 0.8) position before the first
// frame, keeping its world height and depth.
#pragma once

#include "core/Core.h"

namespace jr {

class posio : public SceneScript {
 public:
  bool l = false;  // snap to the left position
  bool r = false;  // snap to the right position

  void beforeFirstFrame();

  static void describe(ClassTable<posio>& t);
};

}  // namespace jr
