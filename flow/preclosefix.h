// Hides one user-interface object while the exit window is open.
#pragma once

#include "core/Core.h"

namespace jr {

class preclosefix : public SceneScript {
 public:
  static inline bool preclose = false;  // an exit window is open
  SceneObject ui;                       // shown exactly while no window is open

  void onCreate();
  void onFrame();

  static void describe(ClassTable<preclosefix>& t);
};

}  // namespace jr
