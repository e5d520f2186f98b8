// watercheck: on the player's vehicle: water entering its trigger volume swaps the play view for
// the crash screen.
#include "mission/watercheck.h"

namespace jr {

void watercheck::onTriggerEnter(Collider other) {
  SceneObject touched = other.object();
  if (!touched || touched.tag() != "water") return;
  if (unwater) unwater.setActive(true);
  if (Game) Game.setActive(false);
}

void watercheck::describe(ClassTable<watercheck>& t) {
  t.field(JR_MEMBER(unwater));
  t.field(JR_MEMBER(Game));
}

}  // namespace jr
