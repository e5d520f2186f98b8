// car_fly: the flying car's mode switch: names the car's object "_FlyCar" while the wings are fully
// open and "_Car" otherwise, with the road drag in drive mode.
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
  t.field(JR_MEMBER(fly)).field(JR_MEMBER(grounded)).field(JR_MEMBER(distToGround));
}

}  // namespace jr
