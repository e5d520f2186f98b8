// controlls: a "Start flight" button in the middle of the screen: pressing it plays the object's
// animation and removes an object (the steering wheel); hidden while the animation plays.
#include "vehicles/flight/controlls.h"

namespace jr {

namespace {

constexpr int kButtonWidth = 200;  // pixels
constexpr int kButtonHeight = 100;

}  // namespace

void controlls::onGuiPass() {
  AnimationPlayer animation = object().animation();
  if (animation && animation->isPlaying()) return;
  const Screen& screen = world().screen();
  // Centres the button: on a 1280 by 720 screen its corner is at 540, 310.
  const ScreenRect rect{static_cast<float>(screen.width / 2 - kButtonWidth / 2),
                        static_cast<float>(screen.height / 2 - kButtonHeight / 2), kButtonWidth,
                        kButtonHeight};
  if (!world().gui().button(rect, "Start flight")) return;
  if (animation) animation->play();
  if (wheel) wheel.object().destroy();
}

void controlls::describe(ClassTable<controlls>& t) { t.field(JR_MEMBER(wheel)); }

}  // namespace jr
