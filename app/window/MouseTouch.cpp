// The mouse button as a touch with phases.
#include "app/window/MouseTouch.h"

namespace jr {

void MouseTouch::press(Vec2 position) {
  held_ = true;
  began_ = true;
  releasePending_ = false;
  position_ = position;
}

void MouseTouch::move(Vec2 position) {
  // Moves still count between the release and the frame that shows it, so Ended reports the latest
  // position.
  if (held_ || releasePending_) position_ = position;
}

void MouseTouch::release(Vec2 position) {
  if (!held_) return;
  held_ = false;
  releasePending_ = true;
  position_ = position;
}

std::optional<Touch> MouseTouch::nextFrame() {
  Touch touch;
  touch.fingerId = 0;
  touch.position = position_;
  // Began is tested first and leaves releasePending_ set, so a quick click reaches the Ended
  // branch on the next call.
  if (began_) {
    began_ = false;
    active_ = true;
    touch.phase = TouchPhase::Began;
  } else if (releasePending_ && active_) {
    releasePending_ = false;
    active_ = false;
    touch.phase = TouchPhase::Ended;
  } else if (active_) {
    touch.phase = position_ == lastShown_ ? TouchPhase::Stationary : TouchPhase::Moved;
  } else {
    return std::nullopt;
  }
  // On Began, lastShown_ still belongs to the previous touch, so the delta is forced to zero.
  touch.deltaPosition = touch.phase == TouchPhase::Began ? Vec2{} : position_ - lastShown_;
  lastShown_ = position_;
  return touch;
}

}  // namespace jr
