// Asks for an interstitial each time its object is enabled.
#pragma once

#include "core/Core.h"

namespace jr {

class ShowAD : public SceneScript {
 public:
  void onEnabled();
  static void describe(ClassTable<ShowAD>& t);
};

}  // namespace jr
