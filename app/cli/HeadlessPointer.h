// The screen of a headless run as the window's pointer sees it: the retained UI laid out and
// the top camera found from the world itself, without drawing, so that a recorded mouse
// replays through the same routing the window uses.
#pragma once

#include "app/cli/InputTimeline.h"
#include "app/window/CameraView.h"
#include "app/window/PointerRouter.h"
#include "app/window/UiLayout.h"
#include "engine/draw/DrawList.h"

namespace jr {

class HeadlessPointer final : public ScreenPointer {
 public:
  PointerRouter& router() override { return router_; }
  /// The world's screen, its active elements and its top camera as they stand now.
  PointerScene scene(EngineWorld& world) override;

 private:
  PointerRouter router_;
  DrawList list_;
  UiLayout layout_;
  CameraView camera_;
};

}  // namespace jr
