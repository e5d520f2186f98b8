// Every playing SoundEmitter of the world mixed into one mono stream: each voice resampled
// by its pitch, scaled by its volume and by its distance from the listener, looping or
// ending with its clip; nothing moves while the game clock stands still.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneObject.h"
#include "core/Vec.h"
#include "engine/draw/DrawList.h"

namespace jr {

struct SoundEmitterState;

/// Clips by name, read from "<assets>/sounds/<name>.wav" the first time one is asked for and
/// turned into float samples at the mixer's rate.
class SoundBank {
 public:
  static constexpr int kRate = 44100;  // samples per second of every clip and of the mix

  SoundBank(std::filesystem::path assetsDir, std::function<void(const std::string&)> onError);
  /// The clip's samples; null for a name without a readable file (reported once).
  const std::vector<float>* find(std::string_view name);

 private:
  std::filesystem::path assetsDir_;
  std::function<void(const std::string&)> onError_;
  std::map<std::string, std::vector<float>, std::less<>> clips_;
};

/// How loud a sound is at `distance` metres: whole within `minDistance`, then falling as
/// minDistance / distance, silent past `maxDistance`.
float distanceGain(float distance, float minDistance, float maxDistance);

class SoundMixer {
 public:
  explicit SoundMixer(SoundBank& bank);

  /// Once a frame: the voices follow the world's playing emitters as heard at `listener`;
  /// `paused` (the game clock at 0) holds every voice where it is.
  void follow(const DrawList& list, Vec3 listener, bool paused);
  /// The same from these objects' emitters (tools and tests).
  void follow(const std::vector<SceneObject>& objects, Vec3 listener, bool paused);
  /// Adds the next `frames` samples of every voice into `out` (cleared first).
  void mix(float* out, int frames);

  int voiceCount() const { return static_cast<int>(voices_.size()); }

  /// Where the listener is: the first enabled listener of an active object, else `fallback`.
  static Vec3 listenerOf(const DrawList& list, Vec3 fallback) {
    return list.hasListener ? list.listener : fallback;
  }
  static Vec3 listenerOf(const std::vector<SceneObject>& objects, Vec3 fallback);

 private:
  struct Voice {
    const SoundEmitterState* emitter = nullptr;  // identity only: never read in mix()
    const std::vector<float>* clip = nullptr;
    int playCount = 0;
    double position = 0;  // samples into the clip
    float step = 1;       // samples per output sample (the pitch)
    float gain = 1;
    bool loop = false;
    bool ended = false;
    bool seen = false;
  };
  SoundBank& bank_;
  std::vector<Voice> voices_;
  bool paused_ = false;
  DrawList scratch_;  // for follow() from objects
};

}  // namespace jr
