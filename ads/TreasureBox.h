// A switchable pair of ad timers: the treasure-box ad and interstitials, each with its own
// first delay and period. The first TreasureBox lives across scene loads.
#pragma once

#include "core/Core.h"

namespace jr {

class TreasureBox : public SceneScript {
 public:
  bool boxEnabled = false;  // run the treasure-box ad timer
  int boxFirstTime = 180;   // seconds to the first treasure-box ad
  int boxRepeatTime = 120;  // seconds between treasure-box ads
  SceneObject boxPanel;     // hidden before the first frame; shown by ShowBoxHanler
  bool adEnabled = false;   // run the interstitial timer
  int adFirstTime = 45;     // seconds to the first interstitial
  int adRepeatTime = 45;    // seconds between interstitials

  static inline TreasureBox* Instance = nullptr;  // the first TreasureBox created

  void RepeatBox();
  void RepeatAd();
  void ShowBoxHanler();

  void onCreate();
  void beforeFirstFrame();
  void onDestroy();

  static void describe(ClassTable<TreasureBox>& t);
};

}  // namespace jr
