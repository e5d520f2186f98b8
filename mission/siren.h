// The siren: two lights whose ranges swell and shrink in turn, with a sound.
// So far only the on/off state the vehicle reset clears.
#pragma once

#include "core/Core.h"

namespace jr {

class siren : public SceneScript {
 public:
  bool playings = false;  // the siren is on

  static void describe(ClassTable<siren>& t);
};

}  // namespace jr
