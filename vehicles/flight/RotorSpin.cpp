#include "vehicles/flight/RotorSpin.h"

#include <algorithm>
#include <cmath>

#include "vehicles/flight/HeliController.h"

namespace jr {

void RotorSpin::onCreate() {
  for (SceneObject at = object(); at && !heli_; at = at.parent())
    heli_ = at.script<HeliController>();
  rest_ = pose().localRotation();
}

void RotorSpin::onFrame() {
  // The engine's spool as a fraction of full; a helicopter without a full value never spins.
  const float full = heli_ ? heli_->MaxEngineForce : 0;
  const float spool = full > 0 ? std::clamp(heli_->CurEngineForce / full, 0.0f, 1.0f) : 0;
  angle = std::fmod(angle + fullSpeed * spool * world().clock().frameTime(), 360.0f);
  const float half = angle * (kDegToRad / 2);
  pose().setLocalRotation(rest_ * Quat{0, std::sin(half), 0, std::cos(half)});
}

void RotorSpin::describe(ClassTable<RotorSpin>& t) {
  t.field(JR_MEMBER(fullSpeed)).field(JR_MEMBER(angle));
}

}  // namespace jr
