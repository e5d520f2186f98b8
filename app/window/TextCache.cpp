// SDL_ttf text into GL textures.
#include "app/window/TextCache.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace jr {

TextCache::TextCache(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {
  if (TTF_Init() != 0) {
    error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return;
  }
  if (!font(14)) {
    TTF_Quit();
    return;
  }
  ready_ = true;
}

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.image.texture);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  if (ready_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(fontFile_.c_str(), pixelSize, 0);
  if (!f) {
    error_ = fontFile_.string() + ": cannot open the font (" + TTF_GetError() + ")";
    return nullptr;
  }
  fonts_.emplace(pixelSize, f);
  return f;
}

const TextImage* TextCache::get(std::string_view text, int pixelSize, int wrapWidth,
                                TextAlignX align) {
  if (!ready_ || text.empty()) return nullptr;
  wrapWidth = std::max(wrapWidth, 0);
  const int alignKey = static_cast<int>(align);
  auto it = entries_.find(KeyView{text, pixelSize, wrapWidth, alignKey});
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image.texture ? &it->second.image : nullptr;
  }
  Entry entry;
  entry.lastUsed = frame_;
  TTF_Font* f = font(pixelSize);
  const std::string owned(text);
  if (f)
    TTF_SetFontWrappedAlign(f, align == TextAlignX::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == TextAlignX::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* drawn =
      f ? TTF_RenderUTF8_Blended_Wrapped(f, owned.c_str(), SDL_Color{255, 255, 255, 255},
                                         static_cast<Uint32>(wrapWidth))
        : nullptr;
  SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (rgba) {
    glGenTextures(1, &entry.image.texture);
    glBindTexture(GL_TEXTURE_2D, entry.image.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    entry.image.width = rgba->w;
    entry.image.height = rgba->h;
  }
  if (rgba) SDL_FreeSurface(rgba);
  if (drawn) SDL_FreeSurface(drawn);
  auto placed = entries_.emplace(Key{owned, pixelSize, wrapWidth, alignKey}, entry).first;
  return placed->second.image.texture ? &placed->second.image : nullptr;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.image.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace jr
