// Switches the siren of its own object: on before the first frame, then by its operations.
#pragma once

#include "core/Core.h"

namespace jr {

class enablea : public SceneScript {
 public:
  /// Switches the siren on.
  void on();
  /// Switches the siren off.
  void off();

  void beforeFirstFrame();

  static void describe(ClassTable<enablea>& t);

 private:
  void setSiren(bool playing);
};

}  // namespace jr
