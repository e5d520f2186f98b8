// PhysicsWorld on Bullet.
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/world/ObjectRecord.h"

namespace jr {

struct PhysicsWorld::Impl {
  Vec3 gravity{0, -9.81f, 0};
  std::string layerNames[kLayerCount];
  std::vector<PhysicsEvent> events;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::setGravity(Vec3 g) { impl_->gravity = g; }

void PhysicsWorld::setLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < kLayerCount) impl_->layerNames[layer] = std::move(name);
}
const std::string& PhysicsWorld::layerName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? impl_->layerNames[layer] : none;
}
int PhysicsWorld::layerFromName(std::string_view name) const {
  for (int i = 0; i < kLayerCount; ++i)
    if (!name.empty() && impl_->layerNames[i] == name) return i;
  return kNoLayer;
}
void PhysicsWorld::setLayersCollide(int, int, bool) {}
bool PhysicsWorld::layersCollide(int, int) const { return true; }

bool PhysicsWorld::readComponents(const nlohmann::json&, ObjectRecord&, std::vector<std::string>&) {
  return true;
}
void PhysicsWorld::copyComponents(const ObjectRecord&, ObjectRecord&) {}
void PhysicsWorld::activate(ObjectRecord&) {}
void PhysicsWorld::deactivate(ObjectRecord&) {}
void PhysicsWorld::step(float) {}
std::vector<PhysicsEvent>& PhysicsWorld::events() { return impl_->events; }
bool PhysicsWorld::raycast(const RayQuery&, RayHit&) const { return false; }

}  // namespace jr
