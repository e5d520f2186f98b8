// Moves its object under the object that the "Walls" switch shows, so that it shows and hides
// with it.
#pragma once

#include "core/Core.h"

namespace jr {

class parento : public SceneScript {
 public:
  void beforeFirstFrame();

  static void describe(ClassTable<parento>& t);
};

}  // namespace jr
