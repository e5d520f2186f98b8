// The word on a button made from a shared template: written into the object's own text when
// it is created, so one button template serves every word a scene needs.
#pragma once

#include <string>

#include "core/Core.h"

namespace jr {

class ButtonLabel : public SceneScript {
 public:
  std::string text;  // what the button says

  void onCreate();

  static void describe(ClassTable<ButtonLabel>& t);
};

}  // namespace jr
