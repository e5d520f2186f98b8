// Razmers: scales and places a retained-interface image or text laid out for an 800 × 480 screen to
// the actual screen size, stretching x and y independently.
#include "mission/Razmers.h"

#include <string>

namespace jr {
namespace {

/// The size of an element's rectangle: its parents' rectangles up to the screen.
Vec2 rectSize(SceneObject object, Vec2 screen) {
  const UiRect rect = object.rect();
  // An ancestor without a rectangle ends the climb and counts as the full screen, so its child is
  // resolved against the screen size.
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
  // Returning before the ratios are set leaves them at their default 0, which makes Balans return
  // without touching the element.
  if (scrinWidth <= 0 || scrinHeight <= 0) {
    world().log().warning("Razmers on " + object().path() + ": the screen has no size (" +
                          std::to_string(screen.width) + " x " + std::to_string(screen.height) +
                          "); the element keeps its layout");
    return;
  }
  // Layout size over screen size, so dividing by the ratio enlarges on a bigger screen: 1600 wide
  // gives 0.5, and a width of 100 becomes 200.
  scrinBalansWidth = kLayoutWidth / scrinWidth;
  scrinBalansHeight = kLayoutHeight / scrinHeight;
  imageComponent = object().image();
  textComponent = object().text();
  const bool present =
      textureMode ? static_cast<bool>(imageComponent) : static_cast<bool>(textComponent);
  // Position and size are read here, before Balans overwrites them. Balans computes from these
  // stored values, so calling it again gives the same result instead of scaling twice.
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
    // The cast drops the fraction: a height of 25 on a screen 720 high gives 25 / 0.6667 = 37.5,
    // so font size 37.
    text->fontSize = static_cast<int>(vysota / bh);
    // A text's rectangle is only moved; its sizeDelta stays as laid out.
    if (rect) rect->anchoredPosition = {posX / bw, posY / bh};
  }
}

void Razmers::describe(ClassTable<Razmers>& t) {
  t.field(JR_MEMBER(posX));
  t.field(JR_MEMBER(posY));
  t.field(JR_MEMBER(shirina));
  t.field(JR_MEMBER(vysota));
  t.field(JR_MEMBER(scrinWidth));
  t.field(JR_MEMBER(scrinHeight));
  t.field(JR_MEMBER(scrinBalansWidth));
  t.field(JR_MEMBER(scrinBalansHeight));
  t.field(JR_MEMBER(textureMode));
  t.operation("Balans", &Razmers::Balans);
}

}  // namespace jr
