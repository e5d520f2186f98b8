// An on/off button shown by colour: its image is green when on and white when off.
#pragma once

#include "core/Core.h"

namespace jr {

class green : public SceneScript {
 public:
  /// Turns a green button white and any other one green.
  void changecolor();

  /// Colours count as equal when the squared distance of their (r, g, b, a) is below 1e-10.
  static bool sameColor(Rgba a, Rgba b);

  static void describe(ClassTable<green>& t);
};

}  // namespace jr
