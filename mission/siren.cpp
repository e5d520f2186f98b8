#include "mission/siren.h"

namespace jr {

namespace {
// Ranges the siren starts from each time it is switched on.
constexpr float kRestRange1 = 1.4f;
constexpr float kRestRange2 = 0.84f;
// Flares light up only once the siren range passes this.
constexpr float kFlareOffset = 0.8f;

void setRange(LightSource light, float range) {
  if (light) light->range = range;
}
void setIntensity(LightSource light, float intensity) {
  if (light) light->intensity = intensity;
}
}  // namespace

void siren::playsiren() { playings = !playings; }

void siren::onFrame() {
  if (!playings) {
    setRange(siren1, 0);
    setRange(siren2, 0);
    if (audi) audi->setVolume(0);
    sir1 = kRestRange1;
    sir2 = kRestRange2;
    setIntensity(ss1, 0);
    setIntensity(ss2, 0);
    return;
  }
  const float d = world().clock().frameTime() * speed;
  setIntensity(ss1, useflare ? sir1 - kFlareOffset : 0);
  setIntensity(ss2, useflare ? sir2 - kFlareOffset : 0);
  if (audi) audi->setVolume(volummax);
  setRange(siren1, sir1);
  setRange(siren2, sir2);
  // A frame that flips the phase leaves sir1 where it is; the new phase moves it next frame.
  if (isblue) {
    if (sir2 > sirenmin) sir2 -= d;
    if (sir1 < sirenmax)
      sir1 += d;
    else
      isblue = false;
  } else {
    if (sir1 < sirenmax) sir2 += d;  // gated on sir1: sir2 waits out the first frame
    if (sir1 > sirenmin)
      sir1 -= d;
    else
      isblue = true;
  }
}

void siren::describe(ClassTable<siren>& t) {
  t.field("siren1", &siren::siren1);
  t.field("siren2", &siren::siren2);
  t.field("audi", &siren::audi);
  t.field("speed", &siren::speed);
  t.field("sirenmax", &siren::sirenmax);
  t.field("sirenmin", &siren::sirenmin);
  t.field("sir1", &siren::sir1);
  t.field("sir2", &siren::sir2);
  t.field("isblue", &siren::isblue);
  t.field("playings", &siren::playings);
  t.field("volummax", &siren::volummax);
  t.field("useflare", &siren::useflare);
  t.field("ss1", &siren::ss1);
  t.field("ss2", &siren::ss2);
  t.operation("playsiren", &siren::playsiren);
}

}  // namespace jr
