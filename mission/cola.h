// Holds the sky's background colour; the sky dome reads it from the object named "cola".
#pragma once

#include "core/Core.h"

namespace jr {

class cola : public SceneScript {
 public:
  Rgba coloro;  // the sky's background colour

  static void describe(ClassTable<cola>& t) { t.field(JR_MEMBER(coloro)); }
};

}  // namespace jr
