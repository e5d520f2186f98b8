// The request, raised by the refuel screen's continue button, that the next fuel gauge to be
// enabled fills its tank.
#pragma once

#include "core/Core.h"

namespace jr {

class whichoff : public SceneScript {
 public:
  static inline bool reset = false;  // the next fuel gauge enabled fills its tank
  static inline bool show = false;   // not read

  void beforeFirstFrame();

  static void describe(ClassTable<whichoff>& t);
};

}  // namespace jr
