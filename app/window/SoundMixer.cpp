// Mixing on the main thread: the renderer's frame hands the voices over and asks for the
// samples the audio device is about to run out of.
#include "app/window/SoundMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "core/Core.h"

namespace jr {

SoundBank::SoundBank(std::filesystem::path assetsDir,
                     std::function<void(const std::string&)> onError)
    : assetsDir_(std::move(assetsDir)), onError_(std::move(onError)) {}

const std::vector<float>* SoundBank::find(std::string_view name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second.empty() ? nullptr : &it->second;
  std::vector<float> samples;
  // Names come from scene data: a plain file name in the folder, never a path.
  const bool plain = !name.empty() && name != "." && name != ".." &&
                     name.find_first_of("/\\") == std::string_view::npos &&
                     name.find('\0') == std::string_view::npos;
  const std::filesystem::path file = assetsDir_ / "sounds" / (std::string(name) + ".wav");
  std::error_code ec;
  if (plain && std::filesystem::is_regular_file(file, ec)) {
    SDL_AudioSpec clipFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &clipFormat, &data, &length)) {
      SDL_AudioCVT cvt;
      if (SDL_BuildAudioCVT(&cvt, clipFormat.format, clipFormat.channels, clipFormat.freq,
                            AUDIO_F32SYS, 1, kRate) >= 0) {
        std::vector<Uint8> buffer(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
        std::copy(data, data + length, buffer.begin());
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
          const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
          samples.resize(static_cast<size_t>(bytes) / sizeof(float));
          std::copy_n(reinterpret_cast<const float*>(buffer.data()), samples.size(),
                      samples.begin());
        }
      }
      SDL_FreeWAV(data);
    }
    if (samples.empty() && onError_)
      onError_(file.string() + ": cannot read the sound (" + SDL_GetError() + ")");
  }
  auto placed = clips_.emplace(std::string(name), std::move(samples)).first;
  return placed->second.empty() ? nullptr : &placed->second;
}

float distanceGain(float distance, float minDistance, float maxDistance) {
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
          v.ended = true;
          break;
        }
        v.position = std::fmod(v.position, static_cast<double>(size));
      }
      const int at = static_cast<int>(v.position);
      const float frac = static_cast<float>(v.position - at);
      const int next = at + 1 < size ? at + 1 : (v.loop ? 0 : at);
      out[i] += (samples[at] + (samples[next] - samples[at]) * frac) * v.gain;
      v.position += v.step;
    }
  }
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace jr
