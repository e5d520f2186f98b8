// Places its object, on creation, at one of several start poses picked at random.
#pragma once

#include <vector>

#include "core/Core.h"

namespace jr {

class awakeposition : public SceneScript {
 public:
  std::vector<Pose> positi;  // the candidate start poses

  void onCreate();

  static void describe(ClassTable<awakeposition>& t);
};

}  // namespace jr
