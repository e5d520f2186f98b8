// The flying car's jets: whether they fire and how bright their glow is.
// So far only the state the vehicle reset switches off.
#pragma once

#include "core/Core.h"

namespace jr {

class turbines : public SceneScript {
 public:
  float col = 0;      // glow level, 0 dark, 1 full
  bool fire = false;  // jets on

  static void describe(ClassTable<turbines>& t);
};

}  // namespace jr
