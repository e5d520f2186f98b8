// A marker script on a touch stick's centre object; it has no behaviour.
#pragma once

#include "core/Core.h"

namespace jr {

class centerjoy : public SceneScript {
 public:
  static void describe(ClassTable<centerjoy>&) {}
};

}  // namespace jr
