// The exit window the back key opens: it registers itself, stays across scene loads and
// closes on the next back-key press.
#pragma once

#include "core/Core.h"

namespace jr {

class preCloseWindow : public SceneScript {
 public:
  SceneObject selfWindow;                            // the window's root, destroyed when it closes
  static inline preCloseWindow* Instance = nullptr;  // the window created last

  void onCreate();
  void onFrame();
  void onDestroy();

  static void describe(ClassTable<preCloseWindow>& t);

 private:
  long createdOnFrame_ = -1;  // the press that opened the window does not close it
};

}  // namespace jr
