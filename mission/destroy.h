// Removes its object 10 seconds of game time after its first frame.
#pragma once

#include "core/Core.h"

namespace jr {

class destroy : public SceneScript {
 public:
  void beforeFirstFrame();

  static void describe(ClassTable<destroy>& t);
};

}  // namespace jr
