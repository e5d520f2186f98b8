// The mouse as one touch (finger 0): pressed, moved and released between two frames become
// the touch a frame shows, in pixels with the origin bottom-left.
#pragma once

#include <optional>

#include "core/Input.h"

namespace jr {

class MouseTouch {
 public:
  void press(Vec2 position);
  void move(Vec2 position);
  void release(Vec2 position);

  /// The touch of the frame about to run, or none while the button is up. A press and a
  /// release between the same two frames show as Began now and Ended the frame after.
  std::optional<Touch> nextFrame();

  bool held() const { return held_; }

 private:
  bool held_ = false;
  bool began_ = false;           // pressed since the last frame
  bool releasePending_ = false;  // released, to be shown as Ended
  bool active_ = false;          // a touch is on show
  Vec2 position_;
  Vec2 lastShown_;
};

}  // namespace jr
