// Removes its object the first time the object or the script is disabled, also when a parent
// is hidden.
#pragma once

#include "core/Core.h"

namespace jr {

class ondisabled : public SceneScript {
 public:
  void onDisabled();

  static void describe(ClassTable<ondisabled>& t);
};

}  // namespace jr
