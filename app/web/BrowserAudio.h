// The game's mix in the browser: OpenAL over Web Audio (emscripten's own implementation), fed
// from the same mixer as the desktop's SDL queue, a few frames ahead. Browsers hold sound
// back until the player first touches or presses something on the page; it starts then.
#pragma once

#include <string>
#include <vector>

namespace jr {

class SoundMixer;

class BrowserAudio {
 public:
  BrowserAudio() = default;
  ~BrowserAudio();
  BrowserAudio(const BrowserAudio&) = delete;
  BrowserAudio& operator=(const BrowserAudio&) = delete;

  bool open(std::string& error);
  bool isOpen() const { return context_ != nullptr; }
  /// Mixes what the next few frames of `seconds` will play and queues it.
  void feed(SoundMixer& mixer, float seconds);

 private:
  void* device_ = nullptr;
  void* context_ = nullptr;
  unsigned source_ = 0;
  std::vector<unsigned> free_;  // buffers the source has played
  int queuedFrames_ = 0;        // samples queued and not yet played
  std::vector<unsigned> queuedSizes_;
  std::vector<float> mix_;
  std::vector<short> pcm_;
};

}  // namespace jr
