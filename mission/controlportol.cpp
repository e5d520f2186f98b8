/*
 * Measures the car's distance to pp1 and pp2 each frame and shows p1 or p2 while its distance is
 * at most distact. Without a car both gates keep their last state.
 */
#include "mission/controlportol.h"

namespace jr {

void controlportol::onFrame() {
  if (!car) return;
  const Vec3 vehicle = car.position();
  if (pp1) dist1 = distance(vehicle, pp1.position());
  if (pp2) dist2 = distance(vehicle, pp2.position());
  // A gate without its measuring pose is left alone.
  if (p1 && pp1) p1.setActive(dist1 <= distact);
  if (p2 && pp2) p2.setActive(dist2 <= distact);
}

void controlportol::describe(ClassTable<controlportol>& t) {
  t.field("p1", &controlportol::p1);
  t.field("p2", &controlportol::p2);
  t.field("pp1", &controlportol::pp1);
  t.field("pp2", &controlportol::pp2);
  t.field("distact", &controlportol::distact);
  t.field("dist1", &controlportol::dist1);
  t.field("dist2", &controlportol::dist2);
  t.field("car", &controlportol::car);
}

}  // namespace jr
