// A "Start flight" button in the middle of the screen: pressing it plays the object's
// animation and removes an object (the steering wheel); hidden while the animation plays.
#pragma once

#include "core/Core.h"

namespace jr {

class controlls : public SceneScript {
 public:
  Pose wheel;  // destroyed when flight starts; may be unset

  void onGuiPass();

  static void describe(ClassTable<controlls>& t);
};

}  // namespace jr
