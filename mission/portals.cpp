/*
 * Compares the tag of whatever enters the trigger with two gate names and copies the matching
 * exit's position and rotation onto its own pose.
 */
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
  t.field("p1", &portals::p1);
  t.field("p2", &portals::p2);
}

}  // namespace jr
