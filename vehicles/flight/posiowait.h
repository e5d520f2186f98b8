// A marker script kept by scenes beside `posio`; it has no behaviour.
#pragma once

#include "core/Core.h"

namespace jr {

class posiowait : public SceneScript {
 public:
  static void describe(ClassTable<posiowait>&) {}
};

}  // namespace jr
