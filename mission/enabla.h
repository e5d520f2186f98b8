// Shows an object before the first frame.
#pragma once

#include "core/Core.h"

namespace jr {

class enabla : public SceneScript {
 public:
  SceneObject o1;  // made active before the first frame

  void beforeFirstFrame();

  static void describe(ClassTable<enabla>& t);
};

}  // namespace jr
