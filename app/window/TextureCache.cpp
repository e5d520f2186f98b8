// Loading named textures from PNG files.
#include "app/window/TextureCache.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdint>
#include <system_error>

#include "app/window/ImageFile.h"

namespace jr {

TextureCache::TextureCache(std::filesystem::path assetsDir,
                           std::function<void(const std::string&)> onError)
    : assetsDir_(std::move(assetsDir)), onError_(std::move(onError)) {}

TextureCache::~TextureCache() {
  for (auto& [name, texture] : textures_) glDeleteTextures(1, &texture);
}

std::filesystem::path TextureCache::fileOf(const std::filesystem::path& assetsDir,
                                           std::string_view name) {
  // Names come from scene data and scripts; they pick a file in the folder, never a path.
  if (name.empty() || assetsDir.empty() || name.front() == '.' ||
      name.find_first_of("/\\") != std::string_view::npos || name.find('\0') != name.npos)
    return {};
  return assetsDir / "textures" / (std::string(name) + ".png");
}

unsigned TextureCache::find(std::string_view name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  unsigned texture = 0;
  std::filesystem::path file = fileOf(assetsDir_, name);
  std::error_code ec;
  if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
    ImageFile image;
    std::string error;
    if (ImageFile::read(file, image, error)) {
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      // Shapes repeat their textures; interface images only ever sample inside [0, 1].
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, image.rgba.data());
      // Ground seen at a glancing angle shimmers without the smaller levels.
      if (glGenerateMipmap) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      }
    } else if (onError_) {
      onError_(error);
    }
  }
  textures_.emplace(std::string(name), texture);
  return texture;
}

Rgba placeholderColor(std::string_view name) {
  // FNV-1a of the name picks a hue; saturation and value stay muted.
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  const float hue = static_cast<float>(h % 360u) / 60.0f;
  const float value = 0.8f, chroma = 0.4f;
  const float x = chroma * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = chroma, g = x;
      break;
    case 1:
      r = x, g = chroma;
      break;
    case 2:
      g = chroma, b = x;
      break;
    case 3:
      g = x, b = chroma;
      break;
    case 4:
      r = x, b = chroma;
      break;
    default:
      r = chroma, b = x;
      break;
  }
  const float m = value - chroma;
  return {r + m, g + m, b + m, 0.85f};
}

}  // namespace jr
