// Shows an object exactly while neither of two others is shown.
#pragma once

#include "core/Core.h"

namespace jr {

class enablecheck2 : public SceneScript {
 public:
  SceneObject gam;   // the play view
  SceneObject cam2;  // the second camera
  SceneObject own;   // active exactly when neither gam nor cam2 is active in the scene

  void onFrame();

  static void describe(ClassTable<enablecheck2>& t);
};

}  // namespace jr
