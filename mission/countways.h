// Counts its object's direct children before the first frame.
#pragma once

#include "core/Core.h"

namespace jr {

class countways : public SceneScript {
 public:
  int counts = 0;  // direct children of this object

  void beforeFirstFrame();

  static void describe(ClassTable<countways>& t);
};

}  // namespace jr
