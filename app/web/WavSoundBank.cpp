// The game's sound clips in the browser: the same WAV files, read by a small reader of our own
// (the browser build has no SDL), as mono float at the mix's rate. The clips our tools make are
// 16-bit PCM; 8-bit PCM and float are read too, any channel count is mixed down, and another
// rate is resampled linearly.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/window/SoundMixer.h"

namespace jr {

namespace {

std::uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

/// The clip in `bytes` as mono float samples at `rate`; empty with `error` set when it is no
/// WAV file this reader takes.
std::vector<float> readWav(const std::string& bytes, int rate, std::string& error) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return {};
  }
  int format = 0, channels = 0, bits = 0;
  std::uint32_t clipRate = 0;
  const unsigned char* pcm = nullptr;
  size_t pcmBytes = 0;
  for (size_t at = 12; at + 8 <= size;) {
    const std::uint32_t length = le32(data + at + 4);
    const unsigned char* chunk = data + at + 8;
    const size_t room = size - at - 8;
    if (std::memcmp(data + at, "fmt ", 4) == 0 && length >= 16 && room >= 16) {
      format = le16(chunk);
      channels = le16(chunk + 2);
      clipRate = le32(chunk + 4);
      bits = le16(chunk + 14);
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      pcm = chunk;
      pcmBytes = std::min<size_t>(length, room);
    }
    at += 8 + static_cast<size_t>(length) + (length & 1);
  }
  const bool integer = format == 1 && (bits == 8 || bits == 16);
  const bool floating = format == 3 && bits == 32;
  if (!pcm || channels < 1 || clipRate == 0 || !(integer || floating)) {
    error = "not 8- or 16-bit PCM or 32-bit float";
    return {};
  }
  const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
  const size_t frames = pcmBytes / frameBytes;
  std::vector<float> mono(frames);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) {
      const unsigned char* s = pcm + f * frameBytes + c * (bits / 8);
      if (bits == 8) {
        sum += (static_cast<int>(s[0]) - 128) / 128.0f;
      } else if (bits == 16) {
        sum += static_cast<std::int16_t>(le16(s)) / 32768.0f;
      } else {
        float v;
        std::memcpy(&v, s, sizeof v);
        sum += v;
      }
    }
    mono[f] = sum / static_cast<float>(channels);
  }
  if (static_cast<int>(clipRate) == rate || mono.empty()) return mono;
  const double step = static_cast<double>(clipRate) / rate;
  const size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / step);
  std::vector<float> out(outFrames);
  for (size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t k = static_cast<size_t>(at);
    const float t = static_cast<float>(at - static_cast<double>(k));
    const float a = mono[k], b = k + 1 < frames ? mono[k + 1] : a;
    out[i] = a + (b - a) * t;
  }
  return out;
}

}  // namespace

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
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    samples = readWav(bytes, kRate, error);
    if (samples.empty() && onError_)
      onError_(file.string() + ": cannot read the sound (" +
               (error.empty() ? "no samples" : error) + ")");
  }
  auto placed = clips_.emplace(std::string(name), std::move(samples)).first;
  return placed->second.empty() ? nullptr : &placed->second;
}

}  // namespace jr
