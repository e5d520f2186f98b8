/*
 * Sets the height of the "GUIS" object to 1 on enabling and 0 on disabling, keeping x and z;
 * without one, nothing happens.
 */
#include "mission/CarGuiHider.h"

namespace jr {

namespace {
void moveGuis(World& world, float height) {
  SceneObject guis = world.find("GUIS");
  if (!guis) return;
  Vec3 p = guis.pose().position();
  guis.pose().setPosition({p.x, height, p.z});
}
}  // namespace

void CarGuiHider::onEnabled() { moveGuis(world(), 1); }

void CarGuiHider::onDisabled() { moveGuis(world(), 0); }

void CarGuiHider::describe(ClassTable<CarGuiHider>&) {}

}  // namespace jr
