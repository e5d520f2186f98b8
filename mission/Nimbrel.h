// The sky dome: drawn by a camera of its own ("SkyboxCamera") behind the game cameras, turned
// like the active game camera every frame, and slowly rotating about world up.
#pragma once

#include <vector>

#include "core/Core.h"

namespace jr {

class Nimbrel : public SceneScript {
 public:
  Texture dayTime;                  // the sky texture
  float skySpeed = 0;               // rotation of the sky about world up, degrees per second
  bool syncSky = true;              // run the sky; when clear the script switches itself off
  std::vector<ViewCamera> cameras;  // the game cameras the sky camera follows
  int skyBoxLayer = 8;              // drawing layer of the sky object

  /// The material slot the sky texture goes to.
  static constexpr int kSkyTextureSlot = 0;

  void onCreate();
  void beforeFirstFrame();
  void onFrame();

  SceneObject skyCameraObject() const { return skyCamera; }

  static void describe(ClassTable<Nimbrel>& t);

 private:
  TimedRoutine SkyRotation();

  SceneObject skyCamera;  // "SkyboxCamera", made on creation
};

}  // namespace jr
