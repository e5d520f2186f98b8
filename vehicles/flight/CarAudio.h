// The flying car's engine and skid sound from the drive controller's revs, throttle, skid and
// speed: one engine loop or four cross-faded ones (low and high revs, on and off throttle),
// plus a skid loop. The sources exist only while the camera is within hearing range.
#pragma once

#include "core/Core.h"

namespace jr {

class CarController;

class CarAudio : public SceneScript {
 public:
  enum EngineAudioOptions : int { Simple = 0, FourChannel = 1 };

  EngineAudioOptions engineSoundStyle = FourChannel;  // one engine loop or four
  SoundClip lowAccelClip;                             // the loops
  SoundClip lowDecelClip;
  SoundClip highAccelClip;
  SoundClip highDecelClip;
  SoundClip skidClip;
  float pitchMultiplier = 1;          // overall pitch factor
  float lowPitchMin = 1;              // pitch at zero revs
  float lowPitchMax = 6;              // pitch at full revs
  float highPitchMultiplier = 0.25f;  // extra factor of the high-revs loops
  float maxRolloffDistance = 500;     // metres: hearing range and the sources' maximum distance
  float dopplerLevel = 1;             // doppler level when useDoppler
  bool useDoppler = true;
  SoundEmitter lowAccel;  // the sources StartSound creates
  SoundEmitter lowDecel;
  SoundEmitter highAccel;
  SoundEmitter highDecel;
  SoundEmitter skidSource;
  bool startedSound = false;  // the sources exist

  /// Creates the sources, silent, each at a random point of its loop.
  void StartSound();
  /// Removes the sources.
  void StopSound();

  void onFrame();

  static void describe(ClassTable<CarAudio>& t);

 private:
  SoundEmitter newSource(const char* name, const SoundClip& clip);
  void simpleEngine(float pitch, float doppler, float dt);
  void fourChannelEngine(float pitch, float doppler);
  void skid(float doppler, float dt);

  CarController* carController = nullptr;  // the controller on this object
};

}  // namespace jr
