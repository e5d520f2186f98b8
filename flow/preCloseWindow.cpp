// preCloseWindow: the exit window the back key opens: it registers itself, stays across scene loads
// and closes on the next back-key press.
#include "flow/preCloseWindow.h"

#include "flow/preclosefix.h"
#include "flow/tik.h"

namespace jr {

void preCloseWindow::onCreate() {
  object().keepAcrossSceneLoads();
  preclosefix::preclose = true;
  Instance = this;
  createdOnFrame_ = world().clock().frameCount();
}

void preCloseWindow::onFrame() {
  // The opening press still counts as down in the creation frame: a window created on frame 120
  // first reacts on frame 121.
  if (!world().input().keyDown("escape") || world().clock().frameCount() == createdOnFrame_) return;
  preclosefix::preclose = false;
  if (tik::Instance) {
    tik::Instance->preCloseResume();
  } else if (selfWindow) {
    // No manager to close through: close the window alone and let the game run again.
    world().log().warning("preCloseWindow: no game manager; closing the window directly");
    selfWindow.destroy();
    world().clock().setTimeScale(1);
  }
}

void preCloseWindow::onDestroy() {
  // A newer window may already hold Instance, and must stay registered.
  if (Instance == this) Instance = nullptr;
}

void preCloseWindow::describe(ClassTable<preCloseWindow>& t) {
  t.field(JR_MEMBER(selfWindow));
  t.staticField(JR_MEMBER(Instance), nullptr);
}

}  // namespace jr
