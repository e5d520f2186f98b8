// turbines: the flying car's jets: the flames and their glows fade in and out with the jet sound
// while the jets fire.
#include "vehicles/flight/turbines.h"

namespace jr {

namespace {

void setStartColor(const ParticleEmitter& emitter, Rgba color) {
  if (emitter) emitter->startColor = color;
}

void showFlame(const ParticleEmitter& emitter) {
  if (emitter) emitter.object().setActive(true);
}

}  // namespace

void turbines::starto() {
  // Flames are shown on switching off too, so they can fade out; the glows are not activated here.
  fire = !fire;
  showFlame(l);
  showFlame(r);
}

void turbines::onFrame() {
  const float step = world().clock().frameTime() * speed;
  // Not clamped: the level stops once it has passed 1 or 0.
  if (fire) {
    // At 0.98 with a step of 0.05 the level ends at 1.03 and then holds.
    if (col < 1) col += step;
  } else if (col > 0) {
    col -= step;
  }
  setStartColor(l, tcol);
  setStartColor(r, tcol);
  setStartColor(lg, tcol);
  setStartColor(rg, tcol);
  tcol.a = col;
  // A level of 1 with `nitro` 0.3 gives a volume of 0.7.
  if (audi) audi->setVolume(col - nitro);
}

void turbines::describe(ClassTable<turbines>& t) {
  t.field(JR_MEMBER(tcol))
      .field(JR_MEMBER(l))
      .field(JR_MEMBER(r))
      .field(JR_MEMBER(lg))
      .field(JR_MEMBER(rg))
      .field(JR_MEMBER(col))
      .field(JR_MEMBER(speed))
      .field(JR_MEMBER(fire))
      .field(JR_MEMBER(audi))
      .field(JR_MEMBER(nitro))
      .operation("starto", &turbines::starto);
}

}  // namespace jr
