// The particles of every ParticleEmitter, simulated by the window (the engine keeps only
// whether an emitter plays, its rate, its bursts and its colour) and drawn as soft quads
// facing the camera: smoke, exhaust, flames and jets rise, spread, grow and fade.
#pragma once

#include <vector>

#include "app/window/CameraView.h"
#include "core/Layers.h"
#include "core/Random.h"
#include "core/SceneObject.h"
#include "engine/draw/DrawList.h"

namespace jr {

struct ParticleEmitterState;

class ParticleField {
 public:
  static constexpr int kCapacity = 4096;    // live particles at most; the oldest make room
  static constexpr float kLifetime = 1.6f;  // seconds

  ParticleField();
  ~ParticleField();
  ParticleField(const ParticleField&) = delete;
  ParticleField& operator=(const ParticleField&) = delete;

  /// Advances `seconds` of game time: playing emitters emit at their rate, bursts asked for
  /// since the last call come out at once, and every particle moves and ages.
  void update(const DrawList& list, float seconds);
  /// The same from these objects' emitters (tools and tests).
  void update(const std::vector<SceneObject>& objects, float seconds);
  /// Draws the live particles of the layers in `mask`, facing `view`, in the current matrices.
  void draw(const CameraView& view, LayerMask mask);

  int liveCount() const { return live_; }

 private:
  struct Particle {
    Vec3 position, velocity;
    Rgba color;
    float age = 0;
    int layer = 0;
  };
  struct Source {
    const ParticleEmitterState* emitter = nullptr;  // identity only
    int burstsSeen = 0;
    float owed = 0;  // fractional particles carried to the next update
    bool seen = false;
  };
  void spawn(Vec3 at, Rgba color, int layer);

  std::vector<Particle> particles_;  // a ring of kCapacity
  std::vector<Source> sources_;
  DrawList scratch_;             // for update() from objects
  std::vector<float> vertices_;  // scratch: x y z u v r g b a per corner
  int next_ = 0, live_ = 0;
  Random random_{7};
  unsigned texture_ = 0;  // a round soft spot
};

}  // namespace jr
