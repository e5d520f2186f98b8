// flames: a fire of two torches that flares up on demand with a sound.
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
  t.field(JR_MEMBER(f1));
  t.field(JR_MEMBER(f2));
  t.field(JR_MEMBER(flam));
  t.operation("Flame", &flames::Flame);
}

}  // namespace jr
