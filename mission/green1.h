// A button colour set by two operations: white (off) or green (on).
#pragma once

#include "core/Core.h"

namespace jr {

class green1 : public SceneScript {
 public:
  /// Colours this object's image white.
  void changecolor1();
  /// Colours this object's image green.
  void changecolor2();

  static void describe(ClassTable<green1>& t);
};

}  // namespace jr
