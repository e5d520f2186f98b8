// Hides an object, and the drawables below it, while it is farther than a set distance from
// the main camera. A drawn object measures at most once per check interval; a hidden one, which
// is not drawn, measures again at the end of every interval until it comes back within range.
#pragma once

#include <vector>

#include "core/Core.h"

namespace jr {

/// How waterhide collects the drawables it switches.
enum class HideChilds {
  ALLWAYS_CHECK_CHILDS_COUNT = 0,  // anew at every switch
  FIXED_CHILDS_COUNT = 1,          // once, before the first frame
};

class waterhide : public SceneScript {
 public:
  float hideOnDistance = 50;  // metres: hidden beyond this distance
  float timeInterval = 1;     // seconds: lower bound of the interval; the one used after set-up
  float timeIntervalMax = 3;  // seconds: upper bound of the interval
  Pose checkObject;           // the main camera, found before the first frame
  bool hideChilds = true;     // also switch the drawables of the object and its children
  HideChilds childsMode = HideChilds::FIXED_CHILDS_COUNT;  // when the drawables are collected
  float currentDistance = 0;                               // metres, the last measured distance

  void StopChecking();
  void RestartChecking();
  /// Measures the distance and switches the drawables on a change; true when beyond range.
  bool CheckDistance();
  /// Switches the collected drawables on (`show`) or off.
  void HideChildrens(bool show);

  void beforeFirstFrame();
  void afterFrame();
  void beforeDraw();

  /// A check interval is under way.
  bool intervalRunning() const { return intervalEnds_ >= 0; }
  /// Entries of the drawable list at the last switch.
  int switchedCount() const { return count; }

  static void describe(ClassTable<waterhide>& t);

 protected:
  bool checkDistance = true;       // a check may run now (clear while an interval runs)
  bool stopChecking = false;       // checking is stopped
  bool lastHideCondition = false;  // the previous check's result
  std::vector<Drawable> childs;    // the drawables of the object and its active descendants
  bool hide = false;               // the last check's result: beyond hideOnDistance
  int count = 0;                   // entries of childs at the last switch

 private:
  void collectChilds();
  void startInterval();
  void endInterval();

  bool collected_ = false;    // childs has been collected at least once
  double intervalEnds_ = -1;  // game time at which the running interval ends; -1 for none
};

}  // namespace jr
