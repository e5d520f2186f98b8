// Textures by name, read from "<assets>/textures/<name>.png" the first time one is asked
// for. A name without a file, or one that would leave that folder, has no texture: the
// renderers then draw a coloured placeholder.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/Vec.h"

namespace jr {

class TextureCache {
 public:
  /// `onError` hears once about each file that exists but cannot be read.
  TextureCache(std::filesystem::path assetsDir, std::function<void(const std::string&)> onError);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The GL texture of that name, or 0 when there is none.
  unsigned find(std::string_view name);

  /// The file a texture name stands for, or empty when the name is not a plain file name.
  static std::filesystem::path fileOf(const std::filesystem::path& assetsDir,
                                      std::string_view name);

 private:
  std::filesystem::path assetsDir_;
  std::function<void(const std::string&)> onError_;
  std::map<std::string, unsigned, std::less<>> textures_;
};

/// The colour a texture without a file is drawn in: muted, told apart by the name, the same
/// in every run.
Rgba placeholderColor(std::string_view name);

}  // namespace jr
