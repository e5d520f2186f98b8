// Swaps its object for a copy of a template when an explosion ("boom") touches it.
#pragma once

#include "core/Core.h"

namespace jr {

class spawncar : public SceneScript {
 public:
  ObjectTemplate car;  // the replacement to create

  void onTriggerEnter(Collider other);

  static void describe(ClassTable<spawncar>& t);

 private:
  bool already = false;  // the swap has happened; later contacts create nothing
};

}  // namespace jr
