// A trigger volume that starts the bounce indicator of another object when a collider tagged
// "wall" enters it.
#pragma once

#include "core/Core.h"

namespace jr {

class boom : public SceneScript {
 public:
  SceneObject own;  // the object carrying the checkbounce to start

  void onTriggerEnter(Collider other);

  static void describe(ClassTable<boom>& t);
};

}  // namespace jr
