// OpenAL streaming: one source, a queue of short buffers refilled every frame.
#include "app/web/BrowserAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "app/window/SoundMixer.h"

namespace jr {

namespace {

constexpr float kMaxFrame = 0.1f;  // seconds: a stalled frame queues no more than this
constexpr int kBuffers = 8;

}  // namespace

BrowserAudio::~BrowserAudio() {
  if (!context_) return;
  alSourceStop(source_);
  alDeleteSources(1, &source_);
  // The order matters: a context should not be current when it is destroyed, and the device closes
  // only after its context is gone.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool BrowserAudio::open(std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "the page has no audio device (Web Audio)";
    return false;
  }
  const ALCint attributes[] = {ALC_FREQUENCY, SoundBank::kRate, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    error = "cannot make an audio context";
    return false;
  }
  // Source and buffer calls act on the current context, so this must come before them. context_ is
  // set only on success, which lets it serve as the open flag.
  alcMakeContextCurrent(context);
  device_ = device;
  context_ = context;
  alGenSources(1, &source_);
  free_.resize(kBuffers);
  alGenBuffers(kBuffers, free_.data());
  return true;
}

void BrowserAudio::feed(SoundMixer& mixer, float seconds) {
  if (!context_) return;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  // Played buffers come back oldest first, matching the front of queuedSizes_.
  while (processed-- > 0) {
    ALuint done = 0;
    alSourceUnqueueBuffers(source_, 1, &done);
    free_.push_back(done);
    if (!queuedSizes_.empty()) {
      queuedFrames_ -= static_cast<int>(queuedSizes_.front());
      queuedSizes_.erase(queuedSizes_.begin());
    }
  }
  // Aims for three frames of queued sound and mixes only the shortfall: a 0.02 s frame aims for
  // 0.06 s, a 2 s stall for 0.3 s. A buffer counts in full until it has finished playing.
  const float ahead = std::clamp(seconds, 0.0f, kMaxFrame) * 3;
  const int wanted = static_cast<int>(ahead * SoundBank::kRate) - queuedFrames_;
  if (wanted <= 0 || free_.empty()) return;
  mix_.assign(static_cast<size_t>(wanted), 0.0f);
  mixer.mix(mix_.data(), wanted);
  pcm_.resize(mix_.size());
  // Clamping keeps a loud mix inside the range of a short: 1.2 becomes 32767 and does not
  // overflow.
  for (size_t i = 0; i < mix_.size(); ++i)
    pcm_[i] = static_cast<short>(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767));
  const ALuint buffer = free_.back();
  free_.pop_back();
  alBufferData(buffer, AL_FORMAT_MONO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * 2),
               SoundBank::kRate);
  alSourceQueueBuffers(source_, 1, &buffer);
  queuedFrames_ += wanted;
  queuedSizes_.push_back(static_cast<unsigned>(wanted));
  ALint state = 0;
  // A source that runs out of buffers stops and stays stopped when more are queued, so it is
  // started again here. The first start happens the same way.
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(source_);
}

}  // namespace jr
