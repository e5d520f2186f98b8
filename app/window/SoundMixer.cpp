// Mixing on the main thread: the renderer's frame hands the voices over and asks for the
// samples the audio device is about to run out of.
#include "app/window/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "core/Core.h"

namespace jr {

float distanceGain(float distance, float minDistance, float maxDistance) {
  // The lower bound keeps the division below away from zero. With distances 2 and 10, a sound at 4
  // has gain 0.5, and at 10 it drops from about 0.2 straight to 0. The maximum is tested first, so
  // it wins if it is below the minimum.
  minDistance = std::max(minDistance, 0.01f);
  if (distance >= maxDistance) return 0;
  if (distance <= minDistance) return 1;
  return minDistance / distance;
}

SoundMixer::SoundMixer(SoundBank& bank) : bank_(bank) { voices_.reserve(64); }

Vec3 SoundMixer::listenerOf(const std::vector<SceneObject>& objects, Vec3 fallback) {
  DrawList list;
  list.fill(objects);
  return listenerOf(list, fallback);
}

void SoundMixer::follow(const std::vector<SceneObject>& objects, Vec3 listener, bool paused) {
  scratch_.fill(objects);
  follow(scratch_, listener, paused);
}

void SoundMixer::follow(const DrawList& list, Vec3 listener, bool paused) {
  paused_ = paused;
  for (Voice& v : voices_) v.seen = false;
  for (const DrawSound& sound : list.sounds) {
    const SoundEmitterState* state = sound.emitter;
    const SoundEmitterState* emitter = state;
    Voice* voice = nullptr;
    for (Voice& v : voices_)
      if (v.emitter == state) voice = &v;
    const std::vector<float>* clip = bank_.find(emitter->clip.name);
    if (!clip) continue;
    if (!voice) {
      voices_.push_back(Voice{});
      voice = &voices_.back();
      voice->emitter = state;
      voice->playCount = emitter->playCount - 1;  // starts below
    }
    if (voice->playCount != emitter->playCount || voice->clip != clip) {
      // Started again (or a new clip): from where the world says it is.
      voice->playCount = emitter->playCount;
      voice->clip = clip;
      voice->position = std::max(0.0f, emitter->playhead) * SoundBank::kRate;
      voice->ended = false;
    }
    voice->seen = true;
    voice->step = std::max(emitter->pitch, 0.0f);
    voice->loop = emitter->loop;
    const float distance = (sound.position - listener).length();
    voice->gain =
        emitter->volume() * distanceGain(distance, emitter->minDistance, emitter->maxDistance);
  }
  // Voices whose emitter stopped or went away end; order does not matter.
  for (size_t i = 0; i < voices_.size();) {
    if (!voices_[i].seen) {
      voices_[i] = voices_.back();
      voices_.pop_back();
    } else {
      ++i;
    }
  }
}

void SoundMixer::mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  if (paused_) return;
  for (Voice& v : voices_) {
    if (v.ended || v.gain <= 0 || v.step <= 0) {
      // Silent voices still move on, so that a sound faded back in is where it should be.
      if (!v.ended && v.clip && v.step > 0) {
        const double size = static_cast<double>(v.clip->size());
        // A pitch of 1.5 over 512 frames advances 768 samples; from 900 in a looping clip of 1000
        // that gives 1668, which wraps to 668.
        v.position += static_cast<double>(v.step) * frames;
        if (v.position >= size) {
          if (v.loop)
            v.position = std::fmod(v.position, size);
          else
            v.ended = true;
        }
      }
      continue;
    }
    const float* samples = v.clip->data();
    const int size = static_cast<int>(v.clip->size());
    for (int i = 0; i < frames; ++i) {
      if (v.position >= size) {
        if (!v.loop) {
          // An ended voice stays in the list while its emitter still counts as playing; otherwise
          // follow() would create it anew and replay the clip.
          v.ended = true;
          break;
        }
        v.position = std::fmod(v.position, static_cast<double>(size));
      }
      const int at = static_cast<int>(v.position);
      const float frac = static_cast<float>(v.position - at);
      // The last sample blends towards the first when looping and towards itself otherwise, so the
      // read never passes the end.
      const int next = at + 1 < size ? at + 1 : (v.loop ? 0 : at);
      // Linear interpolation: position 10.25 takes three quarters of sample 10 and one quarter of
      // sample 11.
      out[i] += (samples[at] + (samples[next] - samples[at]) * frac) * v.gain;
      v.position += v.step;
    }
  }
  // Clamping waits until all voices are summed, so loud voices of opposite sign can still cancel;
  // two at 0.8 give 1.6, cut to 1.
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace jr
