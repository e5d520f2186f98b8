// Shows one object exactly while another one is hidden.
#pragma once

#include "core/Core.h"

namespace jr {

class checkoff : public SceneScript {
 public:
  SceneObject o1;  // watched
  SceneObject o2;  // active exactly when o1 is not active in the scene

  void onFrame();

  static void describe(ClassTable<checkoff>& t);
};

}  // namespace jr
