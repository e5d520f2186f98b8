#include "vehicles/flight/car_fly.h"

#include "vehicles/flight/Joystick.h"
#include "vehicles/flight/wingsanim.h"

namespace jr {

namespace {

constexpr float kRoadDrag = 0.02f;
constexpr float kRoadAngularDrag = 0.05f;

}  // namespace

void car_fly::onFrame() {
  fly = wingsanim::opened;
  SceneObject self = object();
  if (wingsanim::opened) {
    self.setName("_FlyCar");
  } else {
    self.setName("_Car");
    // Written every frame: in drive mode nothing else may keep a flight drag on the body.
    if (PhysicsBody body = self.body()) {
      body.setDrag(kRoadDrag);
      body.setAngularDrag(kRoadAngularDrag);
    }
  }
  Joystick::fly = wingsanim::opened;
}

void car_fly::describe(ClassTable<car_fly>& t) {
  t.field("fly", &car_fly::fly)
      .field("grounded", &car_fly::grounded)
      .field("distToGround", &car_fly::distToGround);
}

}  // namespace jr
