// SDL_ttf text into GL textures.
#include "app/window/TextCache.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace jr {

TextCache::TextCache(std::filesystem::path fontFile) : metrics_(std::move(fontFile)) {}

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.image.texture);
}

const TextImage* TextCache::get(std::string_view text, int pixelSize, int wrapWidth,
                                TextAlignX align) {
  if (!ready() || text.empty()) return nullptr;
  wrapWidth = std::max(wrapWidth, 0);
  const int alignKey = static_cast<int>(align);
  auto it = entries_.find(KeyView{text, pixelSize, wrapWidth, alignKey});
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image.texture ? &it->second.image : nullptr;
  }
  Entry entry;
  entry.lastUsed = frame_;
  TTF_Font* f = metrics_.font(pixelSize);
  // The lines break here, where CJK text and explicit breaks are understood, and SDL_ttf
  // only stacks them.
  std::string stacked;
  const TextBlock& block = metrics_.wrap(text, pixelSize, wrapWidth);
  for (size_t i = 0; i < block.lines.size(); ++i) {
    if (i > 0) stacked += '\n';
    stacked += block.lines[i].empty() ? std::string_view(" ") : std::string_view(block.lines[i]);
  }
  if (f)
    TTF_SetFontWrappedAlign(f, align == TextAlignX::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == TextAlignX::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* drawn =
      f && !stacked.empty()
          ? TTF_RenderUTF8_Blended_Wrapped(f, stacked.c_str(), SDL_Color{255, 255, 255, 255}, 0)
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
  auto placed =
      entries_.emplace(Key{std::string(text), pixelSize, wrapWidth, alignKey}, entry).first;
  return placed->second.image.texture ? &placed->second.image : nullptr;
}

void TextCache::endFrame() {
  metrics_.endFrame();
  ++frame_;
  drawnLast_.swap(drawing_);
  drawing_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.image.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::keepDrawnTexts(bool keep) {
  keepDrawn_ = keep;
  drawing_.clear();
  drawnLast_.clear();
}

void TextCache::drew(std::string_view text, QuadCorners at, Rgba color) {
  if (!keepDrawn_) return;
  float modelView[16], projection[16];
  GLint viewport[4];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Column-major, as GL keeps them.
  auto transform = [](const float* m, const float in[4], float out[4]) {
    for (int row = 0; row < 4; ++row)
      out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
  };
  float x0 = viewport[0] + viewport[2], y0 = viewport[1] + viewport[3];
  float x1 = viewport[0], y1 = viewport[1];
  const float corners[4][2] = {{at.x0, at.y0}, {at.x1, at.y0}, {at.x1, at.y1}, {at.x0, at.y1}};
  for (const auto& c : corners) {
    const float local[4] = {c[0], c[1], 0, 1};
    float eye[4], clip[4];
    transform(modelView, local, eye);
    transform(projection, eye, clip);
    if (clip[3] <= 0) return;  // behind the camera: not on the window
    const float x = viewport[0] + (clip[0] / clip[3] + 1) / 2 * viewport[2];
    const float y = viewport[1] + (clip[1] / clip[3] + 1) / 2 * viewport[3];
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  float cut[4] = {static_cast<float>(viewport[0]), static_cast<float>(viewport[1]),
                  static_cast<float>(viewport[0] + viewport[2]),
                  static_cast<float>(viewport[1] + viewport[3])};
  if (glIsEnabled(GL_SCISSOR_TEST)) {
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    cut[0] = std::max(cut[0], static_cast<float>(box[0]));
    cut[1] = std::max(cut[1], static_cast<float>(box[1]));
    cut[2] = std::min(cut[2], static_cast<float>(box[0] + box[2]));
    cut[3] = std::min(cut[3], static_cast<float>(box[1] + box[3]));
  }
  x0 = std::max(x0, cut[0]);
  y0 = std::max(y0, cut[1]);
  x1 = std::min(x1, cut[2]);
  y1 = std::min(y1, cut[3]);
  if (x1 <= x0 || y1 <= y0) return;  // wholly cut away
  drawing_.push_back({std::string(text), color, {x0, y0, x1 - x0, y1 - y0}});
}

}  // namespace jr
