// The treasure-box timer: asks the Android side for its treasure-box ad 120 s after the first
// frame and every 120 s after; the answer "1001" opens the game's own treasure-box form.
#pragma once

#include <string>

#include "core/Core.h"

namespace jr {

class BoxUiManager : public SceneScript {
 public:
  SceneObject OpenboxForm;  // the treasure-box form (OpenBoxFormSrc)

  static inline BoxUiManager* instance = nullptr;  // the first BoxUiManager created
  static BoxUiManager* ins() { return instance; }

  static constexpr float kBoxDelay = 120;   // seconds to the first request
  static constexpr float kBoxPeriod = 120;  // seconds between requests

  void ShowBox();
  /// Opens the form when `args` is exactly "1001".
  void ShowBoxHanler(std::string args);

  void onCreate();
  void beforeFirstFrame();
  void onDestroy();

  static void describe(ClassTable<BoxUiManager>& t);
};

}  // namespace jr
