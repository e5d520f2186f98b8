// The menu's privacy page switch: opening the page hides the play and privacy buttons, closing
// it shows them again.
#pragma once

#include "core/Core.h"

namespace jr {

class UIManager : public SceneScript {
 public:
  SceneObject Play;     // the menu's play button
  SceneObject Privacy;  // the menu's privacy button

  /// The privacy button: hides both buttons.
  void YinSi();
  /// The privacy page's close button: shows both again.
  void TuiChu();

  static void describe(ClassTable<UIManager>& t);
};

}  // namespace jr
