// Mirrors one button: button3 is active exactly while Play is active in the scene.
#pragma once

#include "core/Core.h"

namespace jr {

class Buton3 : public SceneScript {
 public:
  SceneObject Play;     // the button followed
  SceneObject button3;  // the button that follows it

  void onFrame();

  static void describe(ClassTable<Buton3>& t);
};

}  // namespace jr
