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
  t.staticField("groundeds", &grounded::groundeds, false)
      .field("gr", &grounded::gr)
      .field("distToGround", &grounded::distToGround);
}

}  // namespace jr
