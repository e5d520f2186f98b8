// A light: enabled flag, intensity, range, colour.
#pragma once

#include "core/ComponentHandle.h"
#include "core/Vec.h"

namespace jr {

struct LightSourceState {
  bool enabled = true;
  float intensity = 1;
  float range = 10;  // metres
  Rgba color = Rgba::white();
};

class LightSource : public ComponentHandle<LightSourceState> {
  using ComponentHandle::ComponentHandle;
};

}  // namespace jr
