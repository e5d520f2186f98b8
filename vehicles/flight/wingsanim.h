// The flying car's wings: unfolds and folds the wing object along its z scale and publishes
// whether they are fully open. The vehicle reset writes `open` and `size` directly.
#pragma once

#include "core/Core.h"

namespace jr {

class wingsanim : public SceneScript {
 public:
  float speed = 0;                    // unfolding and folding rate, scale units per second
  float size = 0;                     // current z scale of the wing object
  float minsize = 0;                  // folded size
  float maxsize = 0;                  // unfolded size
  bool open = false;                  // target state: true unfolds, false folds
  static inline bool opened = false;  // the wings are fully open

  /// The fly button: reverses the wings from wherever they are.
  void starto();

  void onCreate();
  void onFrame();

  static void describe(ClassTable<wingsanim>& t);
};

}  // namespace jr
