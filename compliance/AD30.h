// An alternative agreement panel switch between the agreement panel and the game's own panel;
// the first one in the game is the instance, later ones remove their objects.
#pragma once

#include "core/Core.h"

namespace jr {

class AD30 : public SceneScript {
 public:
  SceneObject agreeMent;  // an agreement panel
  SceneObject gamePanel;  // the game's own panel
  static AD30* instance;  // the first AD30; null when none

  SceneObject G_AgreeMent() const { return agreeMent; }

  /// Hides the game panel and shows the agreement panel.
  void AgreeBtnOnclick();
  /// Hides the agreement panel and shows the game panel.
  void AgreeOkOnClick();

  void onCreate();
  void onDestroy();

  static void describe(ClassTable<AD30>& t);
};

}  // namespace jr
