// A marker script for the water camera's place; it has no behaviour of its own, so it takes
// no moments and costs nothing per frame.
#pragma once

#include "core/Core.h"

namespace jr {

class findposwatercam : public SceneScript {
 public:
  static void describe(ClassTable<findposwatercam>&) {}
};

}  // namespace jr
