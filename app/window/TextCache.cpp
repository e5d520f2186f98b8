// The cache of text textures: keeping, forgetting and recording what was drawn. The
// textures themselves are drawn by TextDrawing.cpp with the font library of the front end.
#include "app/window/TextCache.h"

#include <GL/glew.h>

#include <algorithm>

namespace jr {

// Keeps text textures by frame count and, on request, records where each text landed in the
// window. Lookups stamp an entry with the current frame number; endFrame advances that number,
// drops entries left unstamped too long and hands the finished frame's record to readers. It must
// therefore run once per frame, after the drawing.
TextCache::TextCache(std::filesystem::path fontFile) : metrics_(std::move(fontFile)) {}

TextCache::~TextCache() {
  // Needs the GL context still current; entries whose drawing failed hold texture 0, which GL
  // ignores.
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.image.texture);
}

void TextCache::endFrame() {
  metrics_.endFrame();
  ++frame_;
  // Swapping keeps both lists' capacity; the clear then drops the record of the frame before.
  drawnLast_.swap(drawing_);
  drawing_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 10 stays through frame 70 and goes when the count reaches 71,
    // which ends the life of pointers get() gave out for it.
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
  // The bounds start inside out, at the far edges, so the first corner can only tighten them. With
  // a viewport 800 wide, a quad from 900 to 1000 gives x0 = 800 and x1 = 1000, and the cut below
  // leaves no width.
  float x0 = viewport[0] + viewport[2], y0 = viewport[1] + viewport[3];
  float x1 = viewport[0], y1 = viewport[1];
  const float corners[4][2] = {{at.x0, at.y0}, {at.x1, at.y0}, {at.x1, at.y1}, {at.x0, at.y1}};
  for (const auto& c : corners) {
    const float local[4] = {c[0], c[1], 0, 1};
    float eye[4], clip[4];
    transform(modelView, local, eye);
    transform(projection, eye, clip);
    if (clip[3] <= 0) return;  // behind the camera: not on the window
    // From -1..1 to pixels: 0 in a viewport 800 wide at 0 gives 400.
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
