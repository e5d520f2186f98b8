/*
 * Turns the car body's speed into a level from 0 to 1 each frame, 0 unless the wings are open, and
 * drives the emitter's volume and pitch from it.
 */
#include "vehicles/flight/WindSound.h"

#include "vehicles/flight/wingsanim.h"

namespace jr {

void WindSound::describe(ClassTable<WindSound>& t) {
  t.field(JR_MEMBER(car))
      .field(JR_MEMBER(quietSpeed))
      .field(JR_MEMBER(loudSpeed))
      .field(JR_MEMBER(fullVolume))
      .field(JR_MEMBER(fadePerSecond));
}

void WindSound::beforeFirstFrame() {
  const std::string where = "WindSound on " + object().path() + ": ";
  if (!car) world().log().error(where + "no car body to listen to");
  if (!object().sound()) world().log().error(where + "the object has no sound");
}

void WindSound::onFrame() {
  SoundEmitter sound = object().sound();
  if (!sound || !car) return;
  const float speed = car.velocity().length();
  const float level = wingsanim::opened ? InverseLerp(quietSpeed, loudSpeed, speed) : 0.0f;
  const float target = fullVolume * level;
  // Only the volume is eased: at the defaults, full volume takes 0.8 s to fade out, while the
  // pitch drops at once.
  sound->setVolume(
      MoveTowards(sound->volume(), target, fadePerSecond * world().clock().frameTime()));
  sound->pitch = Lerp(0.8f, 1.3f, level);
}

}  // namespace jr
