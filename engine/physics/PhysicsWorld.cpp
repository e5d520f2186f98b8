// PhysicsWorld on Bullet: scene data, activation, the step and ray casts.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/BulletPose.h"
#include "engine/physics/ComponentReader.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/SimulatedHandles.h"
#include "engine/store/ObjectRecord.h"

namespace jr {

namespace {

/// How far an unlimited ray reaches (m), well past any scene.
constexpr float kUnlimitedRay = 100000;
/// The longest cast (m) whose hit fraction keeps a millimetre's precision.
constexpr float kPreciseRay = 1000;

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { installBulletHandles(); }
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return toJr(impl_->gravity); }

void PhysicsWorld::setGravity(Vec3 g) {
  impl_->gravity = toBt(g);
  impl_->world.setGravity(impl_->gravity);
  // Bullet's own gravity setting skips bodies flagged BT_DISABLE_WORLD_GRAVITY, and applyGravity
  // sets that flag, so the new vector has to be handed to the bodies one by one.
  for (auto& b : impl_->bodies) {
    impl_->applyGravity(*b);
    // A body asleep on the ground would otherwise stay put under the new gravity until something
    // touched it.
    b->body->activate();
  }
}

// --- Layers -------------------------------------------------------------------------------

void PhysicsWorld::setLayerName(int layer, std::string name) {
  assert(layer >= 0 && layer < kLayerCount && "layer out of range");
  // The range is tested again because the assert is gone in a release build, where a bad index
  // would write outside the table.
  if (layer >= 0 && layer < kLayerCount) impl_->layerNames[layer] = std::move(name);
}

const std::string& PhysicsWorld::layerName(int layer) const {
  // The result is a reference, so the out-of-range answer needs a string that outlives the call.
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? impl_->layerNames[layer] : none;
}

int PhysicsWorld::layerFromName(std::string_view name) const {
  // An empty name would otherwise match the first layer that has no name.
  if (name.empty()) return kNoLayer;
  // When two layers share a name, the lower index wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (impl_->layerNames[i] == name) return i;
  return kNoLayer;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount && "layer out of range");
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  // Both rows are written because PairFilter needs each side's mask to accept the other's group.
  // For layers 2 and 5, row 2 changes the bit of 5 and row 5 the bit of 2; with a equal to b the
  // same bit is written twice, harmlessly.
  auto set = [&](int row, int column) {
    if (collide)
      impl_->collideMask[row] |= layerBit(column);
    else
      impl_->collideMask[row] &= ~layerBit(column);
  };
  set(a, b);
  set(b, a);
  // Every filter depends on the matrix: refresh them.
  for (auto& body : impl_->bodies)
    if (body->inWorld) impl_->addBodyToWorld(*body);
  // Only static colliders and free triggers are left here. A body's solids have no collision
  // object of their own, and its triggers were refreshed by addBodyToWorld.
  for (auto& c : impl_->colliders)
    if (c->object && c->inWorld && !c->owner)
      impl_->setFilter(*c->object, c->side, c->record->layer);
  // A wheel keeps a copy of its layer's row in castLayers, which placeWheel renews.
  for (auto& w : impl_->wheels) impl_->placeWheel(*w);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  // One row is enough, since setLayersCollide keeps the matrix symmetric.
  return (impl_->collideMask[a] & layerBit(b)) != 0;
}

// --- Scene data ---------------------------------------------------------------------------

bool PhysicsWorld::readComponents(const nlohmann::json& objectData, ObjectRecord& record,
                                  FieldReader& r) {
  // The reader may arrive with failures from elsewhere; comparing counts makes the result speak
  // for this object alone.
  const int before = r.failureCount();
  if (!objectData.is_object()) return true;
  if (auto it = objectData.find("body"); it != objectData.end()) {
    auto body = makePhysicsComponent<BodyComponent>();
    FieldReader::Key at(r, "body");
    bodyTable().read(*body, *it, r);
    record.body = std::move(body);
  }
  if (auto it = objectData.find("colliders"); it != objectData.end()) {
    FieldReader::Key at(r, "colliders");
    if (!it->is_array()) {
      r.expected("a list of colliders", detail::jsonTypeName(*it));
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        auto collider = makePhysicsComponent<ColliderComponent>();
        FieldReader::Key index(r, i);
        readCollider((*it)[i], *collider, r);
        // A collider that failed to read is still added, so that positions in the record match
        // positions in the JSON list. The shape check below looks up the JSON entry by the
        // record's index and depends on this.
        record.colliders.push_back(std::move(collider));
      }
    }
  }
  if (auto it = objectData.find("wheel"); it != objectData.end()) {
    auto wheel = makePhysicsComponent<WheelComponent>();
    FieldReader::Key at(r, "wheel");
    wheelTable().read(*wheel, *it, r);
    record.wheel = std::move(wheel);
  }
  // Runs after the other sections so that both body and colliders are known. It sees only
  // colliders on the same object; one on a child object below a body is caught later, in
  // Impl::attach.
  if (record.body) {
    for (size_t i = 0; i < record.colliders.size(); ++i) {
      using Shape = ColliderComponent::Shape;
      Shape shape = record.colliders[i]->shape;
      if (shape != Shape::Mesh && shape != Shape::Plane && shape != Shape::HeightField) continue;
      FieldReader::Key at(r, "colliders");
      FieldReader::Key index(r, i);
      FieldReader::Key key(r, "shape");
      r.expected(
          "a box, sphere or capsule on an object with a body (a mesh, plane or height "
          "field cannot move)",
          (*objectData.find("colliders"))[i]["shape"].dump());
    }
  }
  return r.failureCount() == before;
}

void PhysicsWorld::copyComponents(const ObjectRecord& source, ObjectRecord& copy) {
  if (source.body) copy.body = makePhysicsComponent<BodyComponent>(*source.body);
  // Colliders the copy already had would otherwise stay in front of the source's and shift their
  // indices.
  copy.colliders.clear();
  for (const auto& c : source.colliders)
    copy.colliders.push_back(makePhysicsComponent<ColliderComponent>(*c));
  if (source.wheel) copy.wheel = makePhysicsComponent<WheelComponent>(*source.wheel);
}

// --- Activation and the step --------------------------------------------------------------

void PhysicsWorld::activate(ObjectRecord& record) {
  if (!record.body && record.colliders.empty() && !record.wheel) return;
  auto& pending = impl_->pending;
  // Activation only queues the record; runtimes are built by the next sync. A record activated
  // twice before that is queued once.
  if (std::find(pending.begin(), pending.end(), &record) == pending.end())
    pending.push_back(&record);
}

// Takes effect at once, unlike activate: forget also drops the record from the pending queue, so
// sync cannot meet a pointer to a record that has since been destroyed.
void PhysicsWorld::deactivate(ObjectRecord& record) { impl_->forget(record); }

void PhysicsWorld::step(float dt) {
  assert(dt >= 0 && "negative physics step");
  Impl& impl = *impl_;
  // The first sync builds runtimes for newly activated objects so that syncPoses sees them; the
  // second carries out any attaching or rebuilding that syncPoses asked for, before anything is
  // integrated.
  impl.sync();
  impl.syncPoses();
  impl.sync();
  // A zero step still brings structure and poses up to date but moves nothing and runs neither
  // beforeStep nor afterStep.
  if (dt <= 0) return;
  impl.beforeStep(dt);
  // An empty world has nothing to integrate or collide (no objects, no manifolds), and
  // Bullet's step of it costs more than the rest of an empty frame.
  if (impl.world.getNumCollisionObjects() > 0) impl.world.stepSimulation(dt, 0, dt);
  impl.afterStep();
}

std::vector<PhysicsEvent>& PhysicsWorld::events() { return impl_->events; }

void PhysicsWorld::clearEvents() {
  for (PhysicsEvent& e : impl_->events) {
    // Events without a point buffer, such as trigger events, have nothing to recycle; keeping them
    // would fill the spare list with empty vectors.
    if (e.contact.points.capacity() == 0) continue;
    // Clearing keeps the capacity, and the move then passes the buffer on without copying.
    e.contact.points.clear();
    impl_->spareContactPoints.push_back(std::move(e.contact.points));
  }
  impl_->events.clear();
}

// --- Ray casts ----------------------------------------------------------------------------

bool PhysicsWorld::raycast(const RayQuery& query, RayHit& hit) const {
  Impl& impl = *impl_;
  // A cast between steps must see objects activated or changed since the last one.
  impl.sync();
  btVector3 direction = toBt(query.direction);
  // The negated comparison also turns away a NaN length, which a plain "less than zero" would let
  // through. Directions shorter than about 1e-6 cannot be normalized reliably.
  if (direction.length2() < 1e-12f || !(query.length >= 0)) return false;
  direction.normalize();
  btVector3 from = toBt(query.origin);
  const ObjectRecord* skipRecord = liveRecord(query.skipBody);
  // Skipping works by body runtime, so a skip object without an active body excludes nothing.
  const BodyRuntime* skip = skipRecord && skipRecord->body ? skipRecord->body->runtime : nullptr;
  CastHit found;
  float distance = 0;
  if (std::isfinite(query.length) && query.length <= kPreciseRay) {
    if (!impl.caster.cast(from, from + direction * query.length, query.layers, query.hitTriggers,
                          skip, found))
      return false;
    distance = found.fraction * query.length;
  } else if (impl.caster.cast(from, from + direction * kPreciseRay, query.layers, query.hitTriggers,
                              skip, found)) {
    // Most long casts (an altitude over the ground below) end near: one cast of a length that
    // keeps its precision answers them.
    distance = found.fraction * kPreciseRay;
  } else {
    const float length = std::isfinite(query.length) ? query.length : kUnlimitedRay;
    // The first kPreciseRay metres are known to be empty, so the second cast starts behind them.
    // For a length of 5000 and a surface at 3000, it covers the remaining 4000, hits at fraction
    // 0.5, and far becomes 1000 + 0.5 * 4000 = 3000.
    const btVector3 near = from + direction * kPreciseRay;
    const float rest = length - kPreciseRay;
    if (!impl.caster.cast(near, near + direction * rest, query.layers, query.hitTriggers, skip,
                          found))
      return false;
    float far = kPreciseRay + found.fraction * rest;
    // A long cast loses precision in its hit fraction: cast again close around the hit.
    const float start = far - 1.0f;
    CastHit close;
    // In the same example this covers 2999 to 3001, so a fraction of 0.5 again gives 3000, but its
    // rounding error now scales with 2 m instead of 4000 m. If the short cast misses, the coarse
    // hit stands.
    if (impl.caster.cast(from + direction * start, from + direction * (far + 1), query.layers,
                         query.hitTriggers, skip, close)) {
      found = close;
      far = start + close.fraction * (far + 1 - start);
    }
    distance = far;
  }
  hit.point = toJr(from + direction * distance);
  hit.normal = toJr(found.normal);
  hit.distance = distance;
  hit.collider = found.collider->handle();
  hit.object = found.collider->record->ref();
  return true;
}

}  // namespace jr
