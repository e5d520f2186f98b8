// The game's sound clips read with SDL, converted to the mix's format (mono float at kRate).
#include <SDL.h>

#include <algorithm>

#include "app/window/SoundMixer.h"

namespace jr {

// Turns a clip name into mono float samples and remembers the outcome by name in one map. A first
// request reads the WAV whole, converts it in a single pass and stores the result; later requests
// are answered from the map. An empty vector there stands for a failed load, so callers get null
// without the disk being tried again.
SoundBank::SoundBank(std::filesystem::path assetsDir,
                     std::function<void(const std::string&)> onError)
    : assetsDir_(std::move(assetsDir)), onError_(std::move(onError)) {}

// Entries are never erased and map nodes do not move, so a returned pointer lasts as long as the
// bank; the mixer's voices hold such pointers between frames.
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
        // SDL converts in place, so the buffer needs len_mult times the file's bytes for the
        // largest intermediate stage.
        std::vector<Uint8> buffer(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
        std::copy(data, data + length, buffer.begin());
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
          // When no conversion is needed len_cvt is not the result's size, so the loaded length
          // counts: 400 bytes give 100 samples.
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

}  // namespace jr
