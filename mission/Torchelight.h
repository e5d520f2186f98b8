// A torch: a flickering light whose brightness and colour follow IntensityLight, and four
// particle systems (flame, base, sparks, smoke) whose rates follow it too.
#pragma once

#include "core/Core.h"

namespace jr {

class Torchelight : public SceneScript {
 public:
  SceneObject TorchLight;  // carries the light
  SceneObject MainFlame;   // each of these four carries a particle system
  SceneObject BaseFlame;
  SceneObject Etincelles;       // sparks
  SceneObject Fumee;            // smoke
  float MaxLightIntensity = 0;  // upper bound of IntensityLight
  float IntensityLight = 0;     // the brightness setting

  void beforeFirstFrame();
  void onFrame();

  static void describe(ClassTable<Torchelight>& t);

 private:
  void setEmission(float intensity);
};

}  // namespace jr
