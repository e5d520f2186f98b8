// The flying car's wings: how far they are unfolded and whether they should open.
// So far only the state the vehicle reset folds back.
#pragma once

#include "core/Core.h"

namespace jr {

class wingsanim : public SceneScript {
 public:
  float size = 0;                     // current z scale of the wing object
  bool open = false;                  // target state: true unfolds, false folds
  static inline bool opened = false;  // the wings are fully open

  static void describe(ClassTable<wingsanim>& t);
};

}  // namespace jr
