/*
 * Flame() plays flam once and sets the same light intensity on both torches. A missing sound
 * emitter, torch or Torchelight script skips just its own part, and the rest still runs.
 */
#include "mission/flames.h"

#include "mission/Torchelight.h"

namespace jr {

namespace {
constexpr float kFlareIntensity = 1.5f;  // each torch clamps it to its own maximum

void flare(SceneObject torch) {
  if (!torch) return;
  if (auto* light = torch.script<Torchelight>()) light->IntensityLight = kFlareIntensity;
}
}  // namespace

void flames::Flame() {
  if (SoundEmitter sound = object().sound()) sound->playOneShot(flam);
  flare(f1);
  flare(f2);
}

void flames::describe(ClassTable<flames>& t) {
  t.field("f1", &flames::f1);
  t.field("f2", &flames::f2);
  t.field("flam", &flames::flam);
  t.operation("Flame", &flames::Flame);
}

}  // namespace jr
