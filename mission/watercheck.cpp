/*
 * A trigger contact tagged "water" activates unwater and deactivates Game; a contact with another
 * tag changes nothing.
 */
#include "mission/watercheck.h"

namespace jr {

void watercheck::onTriggerEnter(Collider other) {
  SceneObject touched = other.object();
  if (!touched || touched.tag() != "water") return;
  if (unwater) unwater.setActive(true);
  if (Game) Game.setActive(false);
}

void watercheck::describe(ClassTable<watercheck>& t) {
  t.field("unwater", &watercheck::unwater);
  t.field("Game", &watercheck::Game);
}

}  // namespace jr
