/*
 * Rebuilds a pointer scene from the world on each call; the draw list is filled first because
 * layout and camera derive from it.
 */
#include "app/cli/HeadlessPointer.h"

#include "engine/world/EngineWorld.h"

namespace jr {

PointerScene HeadlessPointer::scene(EngineWorld& world) {
  const Vec2 screen{static_cast<float>(world.screen().width),
                    static_cast<float>(world.screen().height)};
  list_.fill(world);
  layout_.build(list_, screen);
  camera_ = CameraView::drawnLast(list_);
  return {layout_, camera_, screen};
}

}  // namespace jr
