#include "flow/LandingPad.h"

#include <cmath>

#include "mission/CheckpointGate.h"

namespace jr {

bool LandingPad::isOver(Vec3 point) const {
  // In the pad's own axes, without its scale: a pad drawn as a scaled box keeps its metres.
  const Vec3 d = pose().rotation().inverse() * (point - pose().position());
  return std::abs(d.x) <= size.x / 2 && std::abs(d.z) <= size.z / 2 && d.y >= -0.5f &&
         d.y <= size.y;
}

void LandingPad::onFrame() {
  MissionFinish* end = finish.get();
  if (!end || end->won()) return;
  const checkpoint* keeper = end->keeper.get();
  // The keeper's play view hides under a fail screen: nothing is won under it.
  if (!keeper || !keeper->activeAndEnabled()) {
    settled_ = 0;
    return;
  }
  SceneObject aircraft = playerVehicle(world(), vehicle, keeper);
  PhysicsBody body = aircraft ? aircraft.body() : PhysicsBody();
  const bool gatesDone = keeper->n >= static_cast<int>(keeper->cp.size());
  const bool standing = body && isOver(aircraft.pose().position()) &&
                        body.velocity().length() < maxSpeed &&
                        angleBetween(aircraft.pose().up(), Vec3::up()) <= maxTilt;
  if (!gatesDone || !standing) {
    settled_ = 0;
    return;
  }
  settled_ += world().clock().frameTime();
  if (settled_ >= settleSeconds) end->finish();
}

void LandingPad::describe(ClassTable<LandingPad>& t) {
  t.field(JR_MEMBER(finish));
  t.field(JR_MEMBER(vehicle));
  t.field(JR_MEMBER(size));
  t.field(JR_MEMBER(maxSpeed));
  t.field(JR_MEMBER(maxTilt));
  t.field(JR_MEMBER(settleSeconds));
}

}  // namespace jr
