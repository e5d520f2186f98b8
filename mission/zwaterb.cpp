/*
 * Runs the crash sequence when its object is enabled: quieter music, a one-shot sound, then a
 * timed routine that waits and calls respawn. respawn is also a registered operation, so it can
 * run without the wait.
 */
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
  t.field("mus", &zwaterb::mus);
  t.field("Game", &zwaterb::Game);
  t.field("Watero", &zwaterb::Watero);
  t.field("waitnext", &zwaterb::waitnext);
  t.field("positioncar", &zwaterb::positioncar);
  t.field("car", &zwaterb::car);
  t.field("wings", &zwaterb::wings);
  t.field("booms", &zwaterb::booms);
  t.field("audi", &zwaterb::audi);
  t.field("accl", &zwaterb::accl);
  t.field("fly", &zwaterb::fly);
  t.field("turbines", &zwaterb::turbines);
  t.field("siren", &zwaterb::siren);
  t.field("sirenobj", &zwaterb::sirenobj);
  t.operation("respawn", &zwaterb::respawn);
}

}  // namespace jr
