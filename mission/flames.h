// A fire of two torches that flares up on demand with a sound.
#pragma once

#include "core/Core.h"

namespace jr {

class flames : public SceneScript {
 public:
  SceneObject f1;  // first torch, carrying Torchelight
  SceneObject f2;  // second torch
  SoundClip flam;  // the flare sound, played on this object's sound emitter

  /// Flares both torches.
  void Flame();

  static void describe(ClassTable<flames>& t);
};

}  // namespace jr
