// Positional sound: an emitter with a clip, and the listener a camera carries.
#pragma once

#include "core/Assets.h"
#include "core/ComponentHandle.h"
#include "core/MathHelpers.h"

namespace jr {

struct SoundEmitterState {
  SoundClip clip;
  float pitch = 1;
  bool loop = false;
  float minDistance = 1;  // metres of full volume before the fall-off
  float maxDistance = 500;
  float dopplerLevel = 1;  // pitch shift of relative motion; 0 turns it off
  bool playOnCreate = false;
  bool playing = false;
  float playhead = 0;  // seconds into the clip
  int playCount = 0;   // how often play() started the clip

  SoundClip lastOneShot;  // the clip of the latest playOneShot
  int oneShotCount = 0;   // how often playOneShot was called

  float volume() const { return volume_; }
  /// Volume is kept in [0, 1].
  void setVolume(float v) { volume_ = Clamp01(v); }
  void play() {
    playing = true;
    playhead = 0;
    ++playCount;
  }
  void stop() { playing = false; }
  /// Plays a clip once over whatever the emitter plays; its own clip and playhead go on.
  void playOneShot(const SoundClip& shot) {
    lastOneShot = shot;
    ++oneShotCount;
  }

 private:
  float volume_ = 1;
};

class SoundEmitter : public ComponentHandle<SoundEmitterState> {
  using ComponentHandle::ComponentHandle;
};

struct SoundListenerState {
  bool enabled = true;
};

class SoundListener : public ComponentHandle<SoundListenerState> {
  using ComponentHandle::ComponentHandle;
};

}  // namespace jr
