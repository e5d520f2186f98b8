/*
 * Sets the emitter's volume and pitch each frame from the engine force of the nearest
 * HeliController at or above this object, looked up once in onCreate.
 */
#include "vehicles/flight/RotorSound.h"

#include <algorithm>

#include "vehicles/flight/HeliController.h"

namespace jr {

void RotorSound::describe(ClassTable<RotorSound>& t) {
  t.field(JR_MEMBER(fullVolume)).field(JR_MEMBER(lowPitch)).field(JR_MEMBER(highPitch));
}

void RotorSound::onCreate() {
  for (SceneObject at = object(); at && !heli_; at = at.parent())
    heli_ = at.script<HeliController>();
  if (!heli_) world().log().error("RotorSound on " + object().path() + ": no helicopter above it");
  if (!object().sound())
    world().log().error("RotorSound on " + object().path() + ": the object has no sound");
}

void RotorSound::onFrame() {
  SoundEmitter sound = object().sound();
  if (!heli_ || !sound) return;
  const float full = heli_->MaxEngineForce;
  // A full force of 0 counts as a cold engine. With the defaults, a quarter of full force gives
  // volume 0.225 and pitch 0.6875.
  const float spool = full > 0 ? std::clamp(heli_->CurEngineForce / full, 0.0f, 1.0f) : 0;
  sound->setVolume(fullVolume * spool);
  sound->pitch = Lerp(lowPitch, highPitch, spool);
}

}  // namespace jr
