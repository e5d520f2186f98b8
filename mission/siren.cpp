// siren: the siren: two lights whose ranges swell and shrink in turn, optional flare lights paired
// with them, and a siren sound, all running while the siren is on.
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
  t.field(JR_MEMBER(siren1));
  t.field(JR_MEMBER(siren2));
  t.field(JR_MEMBER(audi));
  t.field(JR_MEMBER(speed));
  t.field(JR_MEMBER(sirenmax));
  t.field(JR_MEMBER(sirenmin));
  t.field(JR_MEMBER(sir1));
  t.field(JR_MEMBER(sir2));
  t.field(JR_MEMBER(isblue));
  t.field(JR_MEMBER(playings));
  t.field(JR_MEMBER(volummax));
  t.field(JR_MEMBER(useflare));
  t.field(JR_MEMBER(ss1));
  t.field(JR_MEMBER(ss2));
  t.operation("playsiren", &siren::playsiren);
}

}  // namespace jr
