#include "app/window/AudioOutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "app/window/SoundMixer.h"

namespace jr {

namespace {

constexpr float kMaxFrame = 0.1f;  // seconds: a stall never queues more than this at once

// ALSA prints every step of a failed device search to standard error by itself (nine lines
// where there is no sound card). While SDL looks for a device its messages are kept here
// instead, and the first, the cause, goes into the one line that says the game is silent.
// SDL loads ALSA by name at run time, so the library is reached the same way; without it
// there is nothing to quiet.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

std::mutex alsaMutex;
std::string alsaFirstMessage;

void keepAlsaMessage(const char*, int, const char*, int, const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(alsaMutex);
  if (alsaFirstMessage.empty()) alsaFirstMessage = text;
}

class QuietAlsa {
 public:
  QuietAlsa() {
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library_)
      setHandler_ =
          reinterpret_cast<SetAlsaErrorHandler>(dlsym(library_, "snd_lib_error_set_handler"));
    if (setHandler_) setHandler_(keepAlsaMessage);
    forget();
  }
  ~QuietAlsa() {
    // Errors after the search (a device lost in play) are ALSA's to print again.
    if (setHandler_) setHandler_(nullptr);
    if (library_) dlclose(library_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

  void forget() {
    std::lock_guard<std::mutex> lock(alsaMutex);
    alsaFirstMessage.clear();
  }
  /// ALSA's first complaint since this was made or forget(), "" for none.
  std::string firstMessage() const {
    std::lock_guard<std::mutex> lock(alsaMutex);
    return alsaFirstMessage;
  }

 private:
  void* library_ = nullptr;
  SetAlsaErrorHandler setHandler_ = nullptr;
};

}  // namespace

AudioOutput::~AudioOutput() {
  // The device is closed before its subsystem. The two are tracked apart because SDL audio can
  // start and the device still fail to open.
  if (device_) SDL_CloseAudioDevice(device_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open(std::string& error) {
  QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return false;
  }
  started_ = true;
  // Starting lists the devices, where ALSA's misses are expected and its own printing keeps
  // them quiet; the cause worth telling comes with the opening.
  quiet.forget();
  SDL_AudioSpec want{};
  want.freq = SoundBank::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    error = std::string("no audio device opens: ") + SDL_GetError();
    if (std::string alsa = quiet.firstMessage(); !alsa.empty()) error += " (ALSA: " + alsa + ")";
    return false;
  }
  buffer_.resize(static_cast<size_t>(SoundBank::kRate * kMaxFrame * 3) + 1024);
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
