/*
 * Measures an element once before the first frame, then rescales it by the ratio of the layout
 * size to the screen size. The measured position and size stay in the fields, and `Balans`
 * computes from them rather than from the live rectangle, so calling it again does not scale
 * twice.
 */
#include "mission/Razmers.h"

#include <string>

namespace jr {
namespace {

/// The size of an element's rectangle: its parents' rectangles up to the screen.
Vec2 rectSize(SceneObject object, Vec2 screen) {
  // The recursion ends at the first ancestor without a rectangle, which counts as the full screen.
  // Each level then resolves its own rectangle against the size returned for its parent.
  const UiRect rect = object.rect();
  if (!rect) return screen;
  const SceneObject parent = object.parent();
  const Vec2 parentSize = parent ? rectSize(parent, screen) : screen;
  const ScreenRect r = rect->rect(parentSize);
  return {r.width, r.height};
}

}  // namespace

void Razmers::beforeFirstFrame() {
  const Screen& screen = world().screen();
  scrinWidth = static_cast<float>(screen.width);
  scrinHeight = static_cast<float>(screen.height);
  // Returning before the divisions leaves both ratios at their default 0, which `Balans` takes as
  // not measured.
  if (scrinWidth <= 0 || scrinHeight <= 0) {
    world().log().warning("Razmers on " + object().path() + ": the screen has no size (" +
                          std::to_string(screen.width) + " x " + std::to_string(screen.height) +
                          "); the element keeps its layout");
    return;
  }
  // A screen 1600 wide gives 0.5, so dividing by the ratio doubles a width of 100 to 200.
  scrinBalansWidth = kLayoutWidth / scrinWidth;
  scrinBalansHeight = kLayoutHeight / scrinHeight;
  imageComponent = object().image();
  textComponent = object().text();
  const bool present =
      textureMode ? static_cast<bool>(imageComponent) : static_cast<bool>(textComponent);
  // Without the mode's component or a rectangle, the position and size already in the fields are
  // used.
  if (const UiRect rect = object().rect(); present && rect) {
    posX = rect->anchoredPosition.x;
    posY = rect->anchoredPosition.y;
    const SceneObject parent = object().parent();
    const Vec2 screenSize{scrinWidth, scrinHeight};
    const ScreenRect r = rect->rect(parent ? rectSize(parent, screenSize) : screenSize);
    shirina = r.width;
    vysota = r.height;
  }
  Balans();
}

void Razmers::Balans() {
  const float bw = scrinBalansWidth, bh = scrinBalansHeight;
  if (bw <= 0 || bh <= 0) return;  // not measured yet, or a screen without size
  const UiRect rect = object().rect();
  if (textureMode) {
    if (!object().image() || !rect) return;
    rect->sizeDelta = {shirina / bw, vysota / bh};
    rect->anchoredPosition = {posX / bw, posY / bh};
  } else {
    const UiText text = object().text();
    if (!text) return;
    // The cast drops the fraction: a height of 15 on a screen 720 high comes to 22.5 and gives
    // size 22.
    text->fontSize = static_cast<int>(vysota / bh);
    if (rect) rect->anchoredPosition = {posX / bw, posY / bh};
  }
}

void Razmers::describe(ClassTable<Razmers>& t) {
  t.field("posX", &Razmers::posX);
  t.field("posY", &Razmers::posY);
  t.field("shirina", &Razmers::shirina);
  t.field("vysota", &Razmers::vysota);
  t.field("scrinWidth", &Razmers::scrinWidth);
  t.field("scrinHeight", &Razmers::scrinHeight);
  t.field("scrinBalansWidth", &Razmers::scrinBalansWidth);
  t.field("scrinBalansHeight", &Razmers::scrinBalansHeight);
  t.field("textureMode", &Razmers::textureMode);
  t.operation("Balans", &Razmers::Balans);
}

}  // namespace jr
