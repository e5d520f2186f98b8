// A bounce indicator: swaps the normal look for the bounce look for `waits` seconds when
// boom() is called (by a `boom` trigger that a wall entered).
#pragma once

#include "core/Core.h"

namespace jr {

class checkbounce : public SceneScript {
 public:
  SceneObject normalS;  // the normal look
  SceneObject bounceS;  // the bounce look
  bool bounc = false;   // the bounce look is showing
  float retime = 0;     // seconds since the bounce began
  float waits = 0;      // bounce duration, seconds

  /// Starts a bounce; a bounce already showing keeps its time.
  void boom();

  void onFrame();

  static void describe(ClassTable<checkbounce>& t);
};

}  // namespace jr
