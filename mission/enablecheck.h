// Shows the siren object exactly while the play view is shown.
#pragma once

#include "core/Core.h"

namespace jr {

class enablecheck : public SceneScript {
 public:
  SceneObject gam;    // the play view
  SceneObject siren;  // active exactly when gam is active in the scene

  void onFrame();

  static void describe(ClassTable<enablecheck>& t);
};

}  // namespace jr
