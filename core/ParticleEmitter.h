// A particle system: played or stopped, bursts, start colour.
#pragma once

#include "core/ComponentHandle.h"
#include "core/Vec.h"

namespace jr {

struct ParticleEmitterState {
  bool playing = false;
  bool playOnCreate = false;
  Rgba startColor = Rgba::white();
  float emissionRate = 10;  // particles per second while playing
  int emitted = 0;          // particles emitted by bursts

  void play() { playing = true; }
  void stop() { playing = false; }
  void emit(int count) { emitted += count; }
};

class ParticleEmitter : public ComponentHandle<ParticleEmitterState> {
  using ComponentHandle::ComponentHandle;
};

}  // namespace jr
