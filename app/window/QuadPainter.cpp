// Immediate-mode GL quads.
#include "app/window/QuadPainter.h"

#include "app/window/ImageFill.h"

#include <GL/glew.h>

namespace jr {

// Draws shapes with fixed-function calls, each setting its own colour and texture switch, so they
// can follow one another in any order. Blending and matrices are left to the caller, who can get
// both from beginScreenSpace.
void QuadPainter::fill(QuadCorners at, Rgba color) {
  glDisable(GL_TEXTURE_2D);
  glColor4f(color.r, color.g, color.b, color.a);
  glBegin(GL_QUADS);
  glVertex2f(at.x0, at.y0);
  glVertex2f(at.x1, at.y0);
  glVertex2f(at.x1, at.y1);
  glVertex2f(at.x0, at.y1);
  glEnd();
}

// Corners may run backwards to flip the picture: a quad with y0 above y1 puts v = 0 on its upper
// edge, as world texts do.
void QuadPainter::textured(unsigned texture, QuadCorners at, Rgba color, QuadCorners uv) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glColor4f(color.r, color.g, color.b, color.a);
  glBegin(GL_QUADS);
  glTexCoord2f(uv.x0, uv.y0);
  glVertex2f(at.x0, at.y0);
  glTexCoord2f(uv.x1, uv.y0);
  glVertex2f(at.x1, at.y0);
  glTexCoord2f(uv.x1, uv.y1);
  glVertex2f(at.x1, at.y1);
  glTexCoord2f(uv.x0, uv.y1);
  glVertex2f(at.x0, at.y1);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

// The fan is not closed automatically: a full circle must repeat its first point, so 25 points
// make 24 triangles.
void QuadPainter::fan(Vec2 centre, const Vec2* points, int count, Rgba color) {
  glDisable(GL_TEXTURE_2D);
  glColor4f(color.r, color.g, color.b, color.a);
  glBegin(GL_TRIANGLE_FAN);
  glVertex2f(centre.x, centre.y);
  for (int i = 0; i < count; ++i) glVertex2f(points[i].x, points[i].y);
  glEnd();
}

void QuadPainter::image(const UiImageState& image, QuadCorners at, unsigned texture,
                        std::vector<Vec2>& outline) {
  if (ImageFill::isRadial(image)) {
    if (ImageFill::radialOutline(image, at, outline))
      fan({(at.x0 + at.x1) / 2, (at.y0 + at.y1) / 2}, outline.data(),
          static_cast<int>(outline.size()), image.color);
    return;
  }
  QuadCorners shown, uv;
  // False means there is nothing to draw.
  if (!ImageFill::linearPart(image, at, shown, uv)) return;
  if (texture)
    textured(texture, shown, image.color, uv);
  else
    fill(shown, image.color);
}

// Overwrites both matrices without saving them, so 3D drawing must load its own afterwards. With
// no depth test, later quads cover earlier ones.
void QuadPainter::beginScreenSpace(Vec2 screenSize, bool yDown) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (yDown)
    glOrtho(0, screenSize.x, screenSize.y, 0, -1, 1);
  else
    glOrtho(0, screenSize.x, 0, screenSize.y, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace jr
