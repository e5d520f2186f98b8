// Keeps its object turned as another object.
#pragma once

#include "core/Core.h"

namespace jr {

class copyrotation : public SceneScript {
 public:
  Pose target;  // the rotation to copy every frame

  void onFrame();

  static void describe(ClassTable<copyrotation>& t);
};

}  // namespace jr
