// Shows one of several objects, picked at random, before the first frame.
#pragma once

#include <vector>

#include "core/Core.h"

namespace jr {

class randomcar : public SceneScript {
 public:
  std::vector<SceneObject> car;  // the candidates; the others are left as they are

  void beforeFirstFrame();

  static void describe(ClassTable<randomcar>& t);
};

}  // namespace jr
