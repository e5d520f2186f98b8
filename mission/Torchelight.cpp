// Torchelight: a torch: a flickering light whose brightness and colour follow IntensityLight, and
// four particle systems (flame, base, sparks, smoke) whose rates follow it too.
#include "mission/Torchelight.h"

#include <algorithm>
#include <cmath>

namespace jr {

namespace {
// Particles per second per unit of intensity.
constexpr float kMainFlameRate = 20;
constexpr float kBaseFlameRate = 15;
constexpr float kSparksRate = 7;
constexpr float kSmokeRate = 12;
constexpr double kFlickerRate = 30;  // radians per second of game time
constexpr float kFlicker = 0.1f;     // brightness swing around the setting

// A missing holder, or one without a particle system, is skipped, so a torch may lack some of its
// parts.
void setRate(SceneObject holder, float rate) {
  if (!holder) return;
  if (ParticleEmitter particles = holder.particles()) particles->emissionRate = rate;
}
}  // namespace

// An intensity of 2 gives 40, 30, 14 and 24 particles per second.
void Torchelight::setEmission(float intensity) {
  setRate(MainFlame, intensity * kMainFlameRate);
  setRate(BaseFlame, intensity * kBaseFlameRate);
  setRate(Etincelles, intensity * kSparksRate);
  setRate(Fumee, intensity * kSmokeRate);
}

void Torchelight::beforeFirstFrame() {
  if (TorchLight) {
    if (LightSource light = TorchLight.light()) light->intensity = IntensityLight;
  }
  setEmission(IntensityLight);
}

// The clamped value is written back to the field: 5 under a maximum of 2 becomes 2 and stays 2
// even if the maximum rises later.
void Torchelight::onFrame() {
  // A negative maximum leaves the torch dark rather than giving it a negative brightness.
  IntensityLight = std::max(0.0f, std::min(IntensityLight, MaxLightIntensity));
  const float i = IntensityLight;
  if (TorchLight) {
    if (LightSource light = TorchLight.light()) {
      const float wave = static_cast<float>(std::cos(kFlickerRate * world().clock().time()));
      light->intensity = i * 0.5f + Lerp(i - kFlicker, i + kFlicker, wave);
      // Red is full from 1.5 and green from 2, so the light shifts from orange to yellow as it
      // brightens: 1 gives about 0.67 red and 0.5 green.
      light->color = {std::min(i / 1.5f, 1.0f), std::min(i * 0.5f, 1.0f), 0, 1};
    }
  }
  setEmission(i);
}

void Torchelight::describe(ClassTable<Torchelight>& t) {
  t.field(JR_MEMBER(TorchLight));
  t.field(JR_MEMBER(MainFlame));
  t.field(JR_MEMBER(BaseFlame));
  t.field(JR_MEMBER(Etincelles));
  t.field(JR_MEMBER(Fumee));
  t.field(JR_MEMBER(MaxLightIntensity));
  t.field(JR_MEMBER(IntensityLight));
}

}  // namespace jr
