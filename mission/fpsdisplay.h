// Shows the smoothed frame time and frame rate on the text of its own object.
#pragma once

#include "core/Core.h"

namespace jr {

class fpsdisplay : public SceneScript {
 public:
  void onFrame();
  void onGuiPass();

  /// The smoothed frame time, seconds.
  float smoothedFrameTime() const { return deltaTime; }

  static void describe(ClassTable<fpsdisplay>& t);

 private:
  float deltaTime = 0;  // each frame moves a tenth of the way to the frame time
};

}  // namespace jr
