// Keeps its object turned as a camera (the same as copyrotation, under the name scenes use
// for camera-facing objects).
#pragma once

#include "core/Core.h"

namespace jr {

class rotcopy : public SceneScript {
 public:
  Pose cam;  // the rotation to copy every frame

  void onFrame();

  static void describe(ClassTable<rotcopy>& t);
};

}  // namespace jr
