// The audio device the mix goes to: SDL's queue, kept a little ahead of what plays.
#pragma once

#include <string>
#include <vector>

namespace jr {

class SoundMixer;

class AudioOutput {
 public:
  AudioOutput() = default;
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  /// Opens the default device for mono float samples at the mixer's rate. False (and the game
  /// stays silent) with `error` saying why.
  bool open(std::string& error);
  bool isOpen() const { return device_ != 0; }

  /// After a frame of `seconds`: tops the device's queue up from `mixer` to cover this frame
  /// and the next two.
  void feed(SoundMixer& mixer, float seconds);
  /// Seconds of audio queued and not yet played.
  float queuedSeconds() const;

 private:
  unsigned device_ = 0;
  bool started_ = false;
  std::vector<float> buffer_;
};

}  // namespace jr
