/*
 * Plays mixed sound by pushing samples into an SDL device queue from the caller's thread. open()
 * has to succeed first; until then feed() does nothing and queuedSeconds() returns 0. Each feed()
 * measures what is still queued and mixes just the shortfall.
 */
#include "app/window/AudioOutput.h"

#include <SDL.h>

#include <algorithm>

#include "app/window/SoundMixer.h"

namespace jr {

namespace {

constexpr float kMaxFrame = 0.1f;  // seconds: a stall never queues more than this at once

}  // namespace

AudioOutput::~AudioOutput() {
  // The device is closed before its subsystem. The two are tracked apart because SDL audio can
  // start and the device still fail to open.
  if (device_) SDL_CloseAudioDevice(device_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return false;
  }
  started_ = true;
  SDL_AudioSpec want{};
  want.freq = SoundBank::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread
  SDL_AudioSpec have{};
  // The final 0 allows no format changes, so SDL converts for the hardware and the mixer can keep
  // to the requested format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    error = std::string("cannot open an audio device: ") + SDL_GetError();
    return false;
  }
  // Holds the largest top-up feed() can ask for, three frames of kMaxFrame, plus some spare room.
  buffer_.resize(static_cast<size_t>(SoundBank::kRate * kMaxFrame * 3) + 1024);
  // SDL opens devices paused, so playback has to be started.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

float AudioOutput::queuedSeconds() const {
  if (!device_) return 0;
  return static_cast<float>(SDL_GetQueuedAudioSize(device_)) / sizeof(float) / SoundBank::kRate;
}

void AudioOutput::feed(SoundMixer& mixer, float seconds) {
  if (!device_) return;
  // A frame of 1/60 s aims for 0.05 s queued; with 0.02 s still waiting, 0.03 s is mixed.
  const float ahead = std::clamp(seconds, 0.0f, kMaxFrame) * 3;
  const int wanted = static_cast<int>((ahead - queuedSeconds()) * SoundBank::kRate);
  const int frames = std::min(wanted, static_cast<int>(buffer_.size()));
  if (frames <= 0) return;
  mixer.mix(buffer_.data(), frames);
  SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(frames * sizeof(float)));
}

}  // namespace jr
