// zwaterb: the crash screen: when shown it quiets the music, plays the crash sound and, after a
// wait in game time, resets the vehicle and brings the play view back.
#include "mission/zwaterb.h"

#include "mission/VehicleReset.h"

namespace jr {

namespace {
constexpr float kCrashMusicVolume = 0.2f;
constexpr float kPlayMusicVolume = 0.35f;
}  // namespace

void zwaterb::onEnabled() {
  if (mus) {
    if (SoundEmitter music = mus.object().sound()) music->setVolume(kCrashMusicVolume);
  }
  if (audi) audi->playOneShot(booms);
  // Stops with the screen: a crash screen hidden during the wait brings no respawn.
  startRoutine(respawnLater());
}

TimedRoutine zwaterb::respawnLater() {
  // waitnext is read when the wait begins; changing it later does not alter a wait under way.
  co_await waitSeconds(waitnext);
  respawn();
}

void zwaterb::respawn() {
  // The vehicle is reset before Game is shown, so the play view does not open on the crashed
  // state.
  resetVehicleOf(*this);
  if (Game) Game.setActive(true);
  if (Watero) Watero.setActive(false);
  if (mus) mus->setVolume(kPlayMusicVolume);
}

void zwaterb::describe(ClassTable<zwaterb>& t) {
  t.field(JR_MEMBER(mus));
  t.field(JR_MEMBER(Game));
  t.field(JR_MEMBER(Watero));
  t.field(JR_MEMBER(waitnext));
  t.field(JR_MEMBER(positioncar));
  t.field(JR_MEMBER(car));
  t.field(JR_MEMBER(wings));
  t.field(JR_MEMBER(booms));
  t.field(JR_MEMBER(audi));
  t.field(JR_MEMBER(accl));
  t.field(JR_MEMBER(fly));
  t.field(JR_MEMBER(turbines));
  t.field(JR_MEMBER(siren));
  t.field(JR_MEMBER(sirenobj));
  t.operation("respawn", &zwaterb::respawn);
}

}  // namespace jr
