// controlportol: shows each teleport gate only while the vehicle is within a distance of it.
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
  t.field(JR_MEMBER(p1));
  t.field(JR_MEMBER(p2));
  t.field(JR_MEMBER(pp1));
  t.field(JR_MEMBER(pp2));
  t.field(JR_MEMBER(distact));
  t.field(JR_MEMBER(dist1));
  t.field(JR_MEMBER(dist2));
  t.field(JR_MEMBER(car));
}

}  // namespace jr
