// The eye icon's timer: shows the eye panel and asks for an interstitial, first after
// firstTime seconds, then every repeatTime seconds; it lives across scene loads.
#pragma once

#include "core/Core.h"

namespace jr {

class EyeManager : public SceneScript {
 public:
  SceneObject eyePanel;    // the floating icon's panel
  float firstTime = 180;   // seconds to the first showing
  float repeatTime = 120;  // seconds between later showings

  static inline EyeManager* Instance = nullptr;  // the last EyeManager created

  void RepeatEye();
  /// Shows the panel and asks for an interstitial.
  void ShowEye();
  void HideEye();

  void onCreate();
  void beforeFirstFrame();
  void onDestroy();

  static void describe(ClassTable<EyeManager>& t);
};

}  // namespace jr
