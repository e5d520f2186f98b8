// checkpoint: the mission's checkpoint keeper: shows how many checkpoints were reached and puts the
// player's vehicle back on the last one, during play or from a fail screen.
#include "mission/checkpoint.h"

#include <cstdio>

#include "mission/TextNumbers.h"

namespace jr {

namespace {
constexpr float kCameraHeight = 15;  // units above the vehicle after a restart
}  // namespace

void checkpoint::onCreate() { truck = world().find("Truck"); }

void checkpoint::beforeFirstFrame() {
  admob = 0;
  startedAt_ = world().clock().time();
}

void checkpoint::relo() {
  if (world().clock().timeScale() == 1) putBack();
}

void checkpoint::rest() {
  // With n at 0 the first fail screen is looked up, otherwise the second.
  if (SceneObject fail = world().find(n == 0 ? "Fail(1)(Clone)" : "Fail(2)(Clone)")) fail.destroy();
  putBack();
}

void checkpoint::putBack() {
  admob = admob + 1 > 2 ? 0 : admob + 1;
  if (tex) tex.setActive(true);
  // With no checkpoint reached there is no marker to go to; admob and tex have already changed by
  // then.
  if (n <= 0 || cp.empty()) return;
  // A count beyond the markers means the last one was passed: go back to it.
  SceneObject marker =
      cp[static_cast<size_t>(n) <= cp.size() ? static_cast<size_t>(n) - 1 : cp.size() - 1];
  if (truck && marker) {
    Pose vehicle = truck.pose();
    Pose spot = marker.pose();
    vehicle.setPosition(spot.position());
    if (SceneObject camera = world().find("cam1")) {
      Vec3 p = vehicle.position();
      camera.pose().setPosition({p.x, p.y + kCameraHeight, p.z});
    }
    vehicle.setRotation(spot.rotation());
    // Without this the vehicle would carry its old motion and spin on from the marker.
    if (PhysicsBody body = truck.body()) {
      body.setVelocity(Vec3::zero());
      body.setAngularVelocity(Vec3::zero());
      body.setDrag(0);
    }
  }
  if (des) des.setActive(true);
}

void checkpoint::onFrame() {
  if (go) {
    rest();
    // The flag is static, so it is shared by all instances and has to be cleared once served.
    go = false;
  }
  if (!ctext) return;
  char line[64];
  // At most 45 characters with a 64-bit size, so the text fits and length stays within the buffer.
  int length = std::snprintf(line, sizeof line, "Checkpoints: %d/%zu", n, cp.size());
  setCounterText(ctext->text, std::string_view(line, static_cast<size_t>(length)));
}

void checkpoint::describe(ClassTable<checkpoint>& t) {
  t.field(JR_MEMBER(admob));
  t.field(JR_MEMBER(truck));
  t.field(JR_MEMBER(cp));
  t.field(JR_MEMBER(des));
  t.field(JR_MEMBER(n));
  t.staticField(JR_MEMBER(go), false);
  t.field(JR_MEMBER(ctext));
  t.field(JR_MEMBER(tex));
  t.operation("relo", &checkpoint::relo);
  t.operation("rest", &checkpoint::rest);
}

}  // namespace jr
