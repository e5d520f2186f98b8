// The second wing object of the flying car: takes the scale of the animated wings when it is
// enabled.
#pragma once

#include "core/Core.h"

namespace jr {

class copywings : public SceneScript {
 public:
  Pose playWings;  // the wing object whose scale is copied

  void onEnabled();

  static void describe(ClassTable<copywings>& t);
};

}  // namespace jr
