// grounded: the flying car's ground probe: a ray down the car's own down axis publishes whether the
// car rests on the ground, for the drive and flight controllers and the engine sound.
#include "vehicles/flight/grounded.h"

namespace jr {

namespace {

constexpr float kProbeMargin = 0.1f;  // metres the ray reaches past the resting distance

}  // namespace

void grounded::onFrame() {
  Pose self = pose();
  RayQuery ray;
  ray.origin = self.position();
  ray.direction = -self.up();
  ray.length = distToGround + kProbeMargin;
  // Trigger volumes (checkpoints, warning zones) are not ground: a car flying through one
  // must keep its thrust.
  ray.hitTriggers = false;
  RayHit hit;
  groundeds = world().raycast(ray, hit);
  gr = groundeds;
}

void grounded::describe(ClassTable<grounded>& t) {
  t.staticField(JR_MEMBER(groundeds), false).field(JR_MEMBER(gr)).field(JR_MEMBER(distToGround));
}

}  // namespace jr
