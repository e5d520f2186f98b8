// A rendering camera.
#pragma once

#include "core/ComponentHandle.h"
#include "core/Layers.h"
#include "core/Vec.h"

namespace jr {

// Holds a camera's settings, such as draw order, clearing, culled layers and projection, as plain
// state with defaults, reached through a ComponentHandle; an untouched state is enabled, clears to
// the skybox and includes kAllLayers.
enum class CameraClear { Skybox = 1, SolidColor = 2, DepthOnly = 3, Nothing = 4 };

struct ViewCameraState {
  bool enabled = true;
  float depth = 0;  // higher draws later
  CameraClear clear = CameraClear::Skybox;
  Rgba background = {0.19f, 0.3f, 0.47f, 1};
  LayerMask cullingMask = kAllLayers;
  float fieldOfView = 60;  // degrees, vertical
  float nearPlane = 0.3f, farPlane = 1000;
};

class ViewCamera : public ComponentHandle<ViewCameraState> {
  using ComponentHandle::ComponentHandle;
};

}  // namespace jr
