// A teleport gate pair: the object carrying this script (the vehicle) moves to an exit when
// it enters a gate tagged "portal1" or "portal2".
#pragma once

#include "core/Core.h"

namespace jr {

class portals : public SceneScript {
 public:
  Pose p1;  // exit of the gates tagged "portal1"
  Pose p2;  // exit of the gates tagged "portal2"

  void onTriggerEnter(Collider other);

  static void describe(ClassTable<portals>& t);
};

}  // namespace jr
