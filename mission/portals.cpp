// portals: a teleport gate pair: the object carrying this script (the vehicle) moves to an exit
// when it enters a gate tagged "portal1" or "portal2".
#include "mission/portals.h"

namespace jr {

namespace {
void moveTo(Pose self, Pose exit) {
  // An unset exit leaves the object where it is.
  if (!exit) return;
  self.setPosition(exit.position());
  self.setRotation(exit.rotation());
}
}  // namespace

void portals::onTriggerEnter(Collider other) {
  SceneObject gate = other.object();
  if (!gate) return;
  const std::string& tag = gate.tag();
  if (tag == "portal1") moveTo(pose(), p1);
  if (tag == "portal2") moveTo(pose(), p2);
}

void portals::describe(ClassTable<portals>& t) {
  t.field(JR_MEMBER(p1));
  t.field(JR_MEMBER(p2));
}

}  // namespace jr
