// Text drawn by SDL_ttf into GL textures.
#include <GL/glew.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "app/window/TextCache.h"

namespace jr {

// Draws a text once per combination of string, size, wrap width and alignment, then answers from
// the map while it stays in use. A miss wraps the text through the metrics, renders the lines to a
// surface, uploads that and stores the entry. Failures are stored too, with texture 0, so a text
// that cannot be drawn gives null each time without a new attempt every frame. The pointer
// returned points into the map and holds until endFrame lets the entry go.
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
    // A blank line becomes a space, so that a text of one blank line still leaves something to
    // render.
    stacked += block.lines[i].empty() ? std::string_view(" ") : std::string_view(block.lines[i]);
  }
  // Alignment is state of the font, which other texts of this size share, so it is set before each
  // render.
  if (f)
    TTF_SetFontWrappedAlign(f, align == TextAlignX::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == TextAlignX::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* drawn =
      f && !stacked.empty()
          ? TTF_RenderUTF8_Blended_Wrapped(f, stacked.c_str(), SDL_Color{255, 255, 255, 255}, 0)
          : nullptr;
  // RGBA32 means bytes in the order R, G, B, A on any machine, as the upload below expects.
  SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (rgba) {
    glGenTextures(1, &entry.image.texture);
    glBindTexture(GL_TEXTURE_2D, entry.image.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Surface rows may be padded: a pitch of 1280 bytes is 320 pixels a row even if the text is
    // 300 wide.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    // This is global GL state; left set, it would skew later uploads.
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

}  // namespace jr
