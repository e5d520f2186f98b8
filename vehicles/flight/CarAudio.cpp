/*
 * Decides each frame, by the distance to the main camera, whether the looping sources should
 * exist, then turns the CarController's state into their pitch and volume. StartSound creates the
 * sources silent, and the per-frame methods bring them up. The engine takes one of two paths by
 * engineSoundStyle, while the skid loop runs in both. The shared flag grounded::groundeds fades
 * out the skid loop and the single engine loop in the air; the four-loop mix does not look at it.
 */
#include "vehicles/flight/CarAudio.h"

#include <cmath>
#include <limits>

#include "vehicles/flight/CarController.h"
#include "vehicles/flight/MainCamera.h"
#include "vehicles/flight/grounded.h"

namespace jr {
namespace {

constexpr float kSourceMinDistance = 5;  // metres of full volume

// Rises fast and then levels off: 0 gives 0, 0.5 gives 0.75 and 1 gives 1.
float easeOut(float x) { return 1 - (1 - x) * (1 - x); }

// Volume falls by 1 per second, so a full loop takes about a second to go silent.
void fadeOut(SoundEmitter& source, float dt) {
  if (source->volume() > 0) source->setVolume(source->volume() - dt);
}

}  // namespace

// Each source sits on its own child object, so StopSound can remove one by destroying its holder.
SoundEmitter CarAudio::newSource(const char* name, const SoundClip& clip) {
  SceneObject holder = world().createObject(name);
  holder.setParent(object(), false);
  SoundEmitter source = holder.addSound();
  source->clip = clip;
  source->setVolume(0);
  source->loop = true;
  source->play();
  // Started at a random point, so that the loops of several cars do not beat together.
  source->playhead = world().random().range(0.0f, clip.lengthSeconds);
  source->minDistance = kSourceMinDistance;
  source->maxDistance = maxRolloffDistance;
  source->dopplerLevel = 0;
  return source;
}

void CarAudio::StartSound() {
  if (startedSound) StopSound();  // a second start replaces the sources rather than leaking them
  carController = object().script<CarController>();
  highAccel = newSource("highAccel", highAccelClip);
  // In Simple style the other three handles stay empty; simpleEngine needs only highAccel.
  if (engineSoundStyle == FourChannel) {
    lowAccel = newSource("lowAccel", lowAccelClip);
    lowDecel = newSource("lowDecel", lowDecelClip);
    highDecel = newSource("highDecel", highDecelClip);
  }
  skidSource = newSource("skidSource", skidClip);
  startedSound = true;
}

void CarAudio::StopSound() {
  // The handles are cleared as well as the holders destroyed, because the engine and skid methods
  // test the handle before using it.
  for (SoundEmitter* source : {&lowAccel, &lowDecel, &highAccel, &highDecel, &skidSource}) {
    if (SceneObject holder = source->object()) holder.destroy();
    *source = {};
  }
  startedSound = false;
}

void CarAudio::onFrame() {
  SceneObject camera = mainCamera(world());
  // Without a camera nobody listens.
  const float d2 = camera ? (camera.pose().position() - pose().position()).squaredLength()
                          : std::numeric_limits<float>::infinity();
  // Comparing squares avoids a root: a range of 500 gives 250000. The infinite distance used
  // without a camera stops running sound and can never start it.
  const float range2 = maxRolloffDistance * maxRolloffDistance;
  if (startedSound && d2 > range2) StopSound();
  if (!startedSound && d2 < range2) StartSound();
  // StartSound may have found no CarController; the sources then exist but stay silent.
  if (!startedSound || !carController) return;

  const float dt = world().clock().frameTime();
  const float revs = carController->RevsFactor;
  // Blends linearly by revs: with limits 1 and 6, revs of 0.5 give 3.5. The cap holds the pitch at
  // lowPitchMax should revs exceed 1.
  const float pitch = std::min(lowPitchMax, (1 - revs) * lowPitchMin + revs * lowPitchMax);
  const float doppler = useDoppler ? dopplerLevel : 0;
  if (engineSoundStyle == Simple) {
    simpleEngine(pitch, doppler, dt);
  } else {
    fourChannelEngine(pitch, doppler);
  }
  skid(doppler, dt);
}

void CarAudio::simpleEngine(float pitch, float doppler, float dt) {
  if (!highAccel) return;
  if (grounded::groundeds) {
    highAccel->pitch = pitch * pitchMultiplier * highPitchMultiplier;
    highAccel->dopplerLevel = doppler;
    // Fades in by 1 per second, the same rate as fadeOut.
    if (highAccel->volume() < 1) highAccel->setVolume(highAccel->volume() + dt);
  } else {
    fadeOut(highAccel, dt);
  }
}

void CarAudio::fourChannelEngine(float pitch, float doppler) {
  if (!lowAccel || !lowDecel || !highAccel || !highDecel) return;
  lowAccel->pitch = pitch * pitchMultiplier;
  lowDecel->pitch = pitch * pitchMultiplier;
  highAccel->pitch = pitch * highPitchMultiplier * pitchMultiplier;
  highDecel->pitch = pitch * highPitchMultiplier * pitchMultiplier;
  // Throttle is negative in reverse; its size alone decides the mix, so reversing sounds like
  // driving under power.
  const float accel = std::abs(carController->AccelInput);
  // Revs from 0.2 to 0.8 cross-fade the low loops into the high ones; 0.5 lands halfway.
  const float high = InverseLerp(0.2f, 0.8f, carController->RevsFactor);
  const float highShaped = easeOut(high);
  const float lowShaped = easeOut(1 - high);
  const float accelShaped = easeOut(accel);
  // Equals easeOut(1 - accel), so both throttle weights are 0.75 at half throttle. With revs of
  // 0.5 as well, all four loops play at 0.75 × 0.75 = 0.5625.
  const float decelShaped = 1 - accel * accel;
  lowAccel->setVolume(lowShaped * accelShaped);
  lowDecel->setVolume(lowShaped * decelShaped);
  highAccel->setVolume(highShaped * accelShaped);
  highDecel->setVolume(highShaped * decelShaped);
  for (SoundEmitter* source : {&lowAccel, &lowDecel, &highAccel, &highDecel})
    (*source)->dopplerLevel = doppler;
}

void CarAudio::skid(float doppler, float dt) {
  if (!skidSource) return;
  if (grounded::groundeds) {
    // Silent up to a mean skid of 1/3 and full from 2/3; a skid of 0.5 gives volume 0.5.
    skidSource->setVolume(Clamp01(carController->AvgSkid * 3 - 1));
  } else {
    fadeOut(skidSource, dt);
  }
  skidSource->pitch = Lerp(0.8f, 1.3f, carController->SpeedFactor);
  skidSource->dopplerLevel = doppler;
}

void CarAudio::describe(ClassTable<CarAudio>& t) {
  t.field(JR_MEMBER(engineSoundStyle))
      .field(JR_MEMBER(lowAccelClip))
      .field(JR_MEMBER(lowDecelClip))
      .field(JR_MEMBER(highAccelClip))
      .field(JR_MEMBER(highDecelClip))
      .field(JR_MEMBER(skidClip))
      .field(JR_MEMBER(pitchMultiplier))
      .field(JR_MEMBER(lowPitchMin))
      .field(JR_MEMBER(lowPitchMax))
      .field(JR_MEMBER(highPitchMultiplier))
      .field(JR_MEMBER(maxRolloffDistance))
      .field(JR_MEMBER(dopplerLevel))
      .field(JR_MEMBER(useDoppler))
      .field(JR_MEMBER(lowAccel))
      .field(JR_MEMBER(lowDecel))
      .field(JR_MEMBER(highAccel))
      .field(JR_MEMBER(highDecel))
      .field(JR_MEMBER(skidSource))
      .field(JR_MEMBER(startedSound));
  t.operation("StartSound", &CarAudio::StartSound).operation("StopSound", &CarAudio::StopSound);
}

}  // namespace jr
