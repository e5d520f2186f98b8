/*
 * Resets a vehicle by writing straight into the state of its scripts, body and poses. The button
 * toggles run before the direct writes, so what is written to siren and jets stands whatever a
 * toggle changed during the call.
 */
#include "mission/VehicleReset.h"

#include "mission/green.h"
#include "mission/siren.h"
#include "vehicles/flight/turbines.h"
#include "vehicles/flight/unaccel.h"
#include "vehicles/flight/wingsanim.h"

namespace jr {

namespace {

/// A green (on) button is switched off through its own toggle; a white one is left alone.
void switchOff(SceneObject button) {
  if (!button) return;
  UiImage image = button.image();
  // The colour serves as the button's on state and is tested first, because `changecolor` is a
  // toggle.
  if (!image || !green::sameColor(image->color, Rgba::green())) return;
  if (auto* toggle = button.script<green>()) toggle->changecolor();
}

}  // namespace

void resetVehicle(const VehicleResetTargets& t) {
  unaccel::uno();

  switchOff(t.accl);
  switchOff(t.fly);
  switchOff(t.siren);

  if (t.sirenobj) {
    if (auto* lights = t.sirenobj.script<jr::siren>()) lights->playings = false;
  }
  if (t.turbines) {
    if (auto* jets = t.turbines.script<jr::turbines>()) {
      jets->fire = false;
      jets->col = 0;
    }
  }

  if (t.car && t.positioncar) {
    Pose carPose = t.car.pose();
    carPose.setPosition(t.positioncar.position());
    carPose.setRotation(t.positioncar.rotation());
  }
  // Separate from the pose step, so the vehicle is stopped even when no target pose is set.
  if (t.car) {
    if (PhysicsBody body = t.car.body()) {
      body.setVelocity(body.velocity() * 0);
      body.setAngularVelocity(body.angularVelocity() * 0);
    }
  }

  if (t.wings) {
    if (auto* folding = t.wings.script<wingsanim>()) {
      folding->open = false;
      folding->size = 0;
    }
    // Matches the folded state set above; x and y keep their scale.
    Pose wingPose = t.wings.pose();
    Vec3 scale = wingPose.localScale();
    wingPose.setLocalScale({scale.x, scale.y, 0});
  }
}

}  // namespace jr
