// The flying car's on-screen thumb stick. So far only the shared output the controllers read.
#pragma once

#include "core/Core.h"

namespace jr {

class Joystick : public SceneScript {
 public:
  static inline Vec2 posit{};      // stick deflection, each axis in [-1, 1]
  static inline bool fly = false;  // the wings are open

  static void describe(ClassTable<Joystick>& t);
};

}  // namespace jr
