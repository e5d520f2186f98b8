// Named assets that scene data refers to; the front end resolves them to files.
#pragma once

#include <string>

namespace jr {

struct SoundClip {
  std::string name;
  float lengthSeconds = 1;
  bool operator==(const SoundClip&) const = default;
  bool empty() const { return name.empty(); }
};

struct Texture {
  std::string name;
  bool operator==(const Texture&) const = default;
  bool empty() const { return name.empty(); }
};

struct Font {
  std::string name;
  bool operator==(const Font&) const = default;
  bool empty() const { return name.empty(); }
};

}  // namespace jr
