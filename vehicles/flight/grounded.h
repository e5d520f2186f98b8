// The flying car's ground probe: a ray down from the car publishes whether it rests on the
// ground. So far only the shared flag the controllers read.
#pragma once

#include "core/Core.h"

namespace jr {

class grounded : public SceneScript {
 public:
  static inline bool groundeds = false;  // the car touches the ground

  static void describe(ClassTable<grounded>& t);
};

}  // namespace jr
