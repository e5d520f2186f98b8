// Asks for an interstitial each time its object is enabled.
#pragma once

#include "core/Core.h"

namespace jr {

class ShowAd1 : public SceneScript {
 public:
  void onEnabled();
  static void describe(ClassTable<ShowAd1>& t);
};

}  // namespace jr
