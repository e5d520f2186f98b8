// Runtimes of the physics components: built when objects become active, attached to the
// nearest body up the hierarchy (or made static), rebuilt when their structure changes,
// destroyed when their objects leave the scene.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

#include "core/ConsoleLog.h"
#include "core/World.h"
#include "engine/physics/BulletPose.h"
#include "engine/physics/ShapeFactory.h"
#include "engine/store/ObjectHost.h"
#include "engine/store/ObjectRecord.h"

namespace jr {

namespace {

// Destroys the item, so a reference to it is dangling afterwards; callers do this last. Other
// runtimes keep their addresses, because the list holds pointers to them.
template <class T>
void eraseOwned(std::vector<std::unique_ptr<T>>& list, T* item) {
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == item; });
  if (it != list.end()) list.erase(it);
}

// Leaves the pointed-to object alone and does nothing when the item is absent, which lets detach
// try both the solids and the triggers of an owner.
template <class T>
void erasePointer(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Relies on the user pointer that createRuntimes and attach set to the runtime's side; an object
// without one gives null, and PairFilter rejects the pair.
const ObjectSide* sideOf(const btBroadphaseProxy* proxy) {
  auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return static_cast<const ObjectSide*>(object->getUserPointer());
}

}  // namespace

// --- Bullet hooks -----------------------------------------------------------------------

void CappedDynamicsWorld::integrateTransforms(btScalar timeStep) {
  // Bullet integrates transforms after the solver has run, so the limit also covers spin that
  // contacts have just added.
  if (owner) owner->limitAngularVelocities();
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  // Acceptance must be mutual: the group bit of one side has to be in the mask of the other, and
  // the reverse.
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  const ObjectSide* sa = sideOf(a);
  const ObjectSide* sb = sideOf(b);
  if (!sa || !sb) return false;
  if (!sa->moves() && !sb->moves()) return false;
  // A body must not collide with its own triggers. The null test keeps two colliders without a
  // body from counting as the same body.
  if (sa->body && sa->body == sb->body) return false;
  // Triggers are accepted before the dynamic test, so a kinematic body can still set off a static
  // trigger.
  if (sa->isTrigger() || sb->isTrigger()) return true;
  // Two solids matter only when one of them is a dynamic body.
  auto dynamic = [](const ObjectSide* s) {
    return s->kind == ObjectSide::Kind::Body && s->body->body &&
           !s->body->body->isStaticOrKinematicObject();
  };
  return dynamic(sa) || dynamic(sb);
}

// --- Construction -------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
  // integrateTransforms reaches the velocity limit through this pointer.
  world.owner = this;
  world.setGravity(gravity);
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Every layer collides with every other until setLayersCollide says otherwise.
  for (LayerMask& mask : collideMask) mask = kAllLayers;
  layerNames[0] = "Default";
}

PhysicsWorld::Impl::~Impl() {
  // Components may outlive the world: cut their links first.
  for (auto& b : bodies) {
    // Bullet keeps plain pointers to its objects, so they have to leave its world before the
    // runtimes that own them are freed.
    if (b->inWorld) world.removeRigidBody(b->body.get());
    b->component->runtime = nullptr;
  }
  for (auto& c : colliders) {
    if (c->inWorld && c->object) world.removeCollisionObject(c->object.get());
    c->component->runtime = nullptr;
  }
  for (auto& w : wheels) w->component->runtime = nullptr;
}

void PhysicsWorld::Impl::log(ObjectRecord* record, const std::string& text) const {
  // A record without a host has no log to reach, and the message is dropped.
  if (record && record->host) record->host->world().log().warning(text);
}

// --- Activation -------------------------------------------------------------------------

void PhysicsWorld::Impl::forget(ObjectRecord& record) {
  erasePointer(pending, &record);
  // The body goes first: destroyBody clears the owner of its colliders and wheels, so the calls
  // below do not reach back into the freed runtime.
  if (record.body && record.body->runtime) destroyBody(*record.body->runtime);
  for (auto& c : record.colliders)
    if (c->runtime) destroyCollider(*c->runtime);
  if (record.wheel && record.wheel->runtime) destroyWheel(*record.wheel->runtime);
}

// Components that already have a runtime are skipped, so calling this again for the same record is
// harmless; sync does so for records with a body.
void PhysicsWorld::Impl::createRuntimes(ObjectRecord& record) {
  if (record.body && !record.body->runtime) {
    auto body = std::make_unique<BodyRuntime>();
    body->world = this;
    body->record = &record;
    body->component = record.body.get();
    body->side.kind = ObjectSide::Kind::Body;
    body->side.id = nextSideId++;
    body->side.body = body.get();
    // No motion state and no shape yet: rebuild supplies the compound shape and sets the transform
    // directly.
    btRigidBody::btRigidBodyConstructionInfo info(record.body->mass, nullptr, nullptr);
    info.m_friction = 0.6f;
    info.m_restitution = 0;
    body->body = std::make_unique<btRigidBody>(info);
    body->body->setUserPointer(&body->side);
    // Together with destroyBody, which writes the velocities back to the component, this lets a
    // body that was deactivated go on with its former motion.
    body->body->setLinearVelocity(toBt(record.body->velocity));
    body->body->setAngularVelocity(toBt(record.body->angularVelocity));
    record.body->runtime = body.get();
    // The raw pointers taken above stay valid, since only ownership moves and the runtime stays
    // where it is on the heap.
    bodies.push_back(std::move(body));
    // Colliders and wheels below this object may now belong to it.
    markSubtreeForAttach(record, true);
  }
  for (size_t i = 0; i < record.colliders.size(); ++i) {
    ColliderComponent& component = *record.colliders[i];
    if (component.runtime) continue;
    auto collider = std::make_unique<ColliderRuntime>();
    collider->world = this;
    collider->record = &record;
    collider->index = static_cast<int>(i);
    collider->component = &component;
    collider->side.id = nextSideId++;
    collider->side.collider = collider.get();
    component.runtime = collider.get();
    colliders.push_back(std::move(collider));
    // Only asks for attachment; sync does it once the whole batch exists, so the order of
    // activation does not matter.
    attachNeeded = true;
  }
  if (record.wheel && !record.wheel->runtime) {
    auto wheel = std::make_unique<WheelRuntime>();
    wheel->world = this;
    wheel->record = &record;
    wheel->component = record.wheel.get();
    record.wheel->runtime = wheel.get();
    wheels.push_back(std::move(wheel));
    attachNeeded = true;
  }
}

void PhysicsWorld::Impl::markSubtreeForAttach(ObjectRecord& record, bool isRoot) {
  // The root is let through because it carries the body that was just created. A descendant with
  // its own body keeps its colliders and everything below, as that body is nearer to them.
  if (!isRoot && record.body && record.body->runtime) return;  // a body of its own below
  for (auto& c : record.colliders)
    if (c->runtime) c->runtime->needsAttach = true;
  if (record.wheel && record.wheel->runtime) record.wheel->runtime->needsAttach = true;
  for (ObjectRecord* child : record.children) markSubtreeForAttach(*child, false);
  attachNeeded = true;
}

// The search begins at the record itself. A body component without a runtime is passed over, so an
// inactive ancestor does not capture colliders.
BodyRuntime* PhysicsWorld::Impl::nearestBody(ObjectRecord* record) const {
  for (; record; record = record->parent)
    if (record->body && record->body->runtime) return record->body->runtime;
  return nullptr;
}

void PhysicsWorld::Impl::sync() {
  if (!pending.empty()) {
    // Bodies first, so that colliders built in the same batch find them.
    std::vector<ObjectRecord*> batch;
    // The queue is emptied before any building, so a record queued meanwhile waits for the next
    // sync instead of disturbing the loops.
    batch.swap(pending);
    for (ObjectRecord* record : batch)
      if (record->alive && record->body) createRuntimes(*record);
    for (ObjectRecord* record : batch)
      if (record->alive) createRuntimes(*record);
  }
  if (attachNeeded) {
    // Cleared before the loops so that a request raised during them is kept for the next sync.
    attachNeeded = false;
    for (auto& c : colliders)
      if (c->needsAttach) attach(*c);
    for (auto& w : wheels)
      if (w->needsAttach) attach(*w);
  }
  // Comes last because attaching marks owners dirty: a body that gained five colliders above is
  // rebuilt once, not five times.
  for (auto& b : bodies)
    if (b->structureDirty) rebuild(*b);
}

// --- Destruction ------------------------------------------------------------------------

void PhysicsWorld::Impl::destroyBody(BodyRuntime& body) {
  removeBodyFromWorld(body);
  // Saved while the rigid body still exists, for the next runtime of this component.
  body.component->velocity = toJr(body.body->getLinearVelocity());
  body.component->angularVelocity = toJr(body.body->getAngularVelocity());
  // The colliders outlive the body. The next sync attaches them to a body further up, or makes
  // them static if there is none.
  for (ColliderRuntime* c : body.solids) {
    c->owner = nullptr;
    c->childIndex = -1;
    c->needsAttach = true;
  }
  for (ColliderRuntime* c : body.triggers) {
    if (c->inWorld) world.removeCollisionObject(c->object.get());
    c->inWorld = false;
    // The object was set up as a kinematic follower of this body; attach makes a new one to suit
    // the next owner.
    c->object.reset();
    c->owner = nullptr;
    c->needsAttach = true;
  }
  for (WheelRuntime* w : body.wheels) {
    w->owner = nullptr;
    w->needsAttach = true;
  }
  attachNeeded = true;
  body.component->runtime = nullptr;
  eraseOwned(bodies, &body);
}

void PhysicsWorld::Impl::destroyCollider(ColliderRuntime& collider) {
  // Detaching first marks the owner dirty, so its compound is rebuilt without this shape.
  detach(collider);
  collider.component->runtime = nullptr;
  eraseOwned(colliders, &collider);
}

void PhysicsWorld::Impl::destroyWheel(WheelRuntime& wheel) {
  // The owner is null when its body was destroyed just before, as in forget.
  if (wheel.owner) erasePointer(wheel.owner->wheels, &wheel);
  wheel.component->runtime = nullptr;
  eraseOwned(wheels, &wheel);
}

// --- Attachment -------------------------------------------------------------------------

void PhysicsWorld::Impl::detach(ColliderRuntime& collider) {
  if (collider.inWorld && collider.object) world.removeCollisionObject(collider.object.get());
  collider.inWorld = false;
  collider.object.reset();
  if (BodyRuntime* owner = collider.owner) {
    // A collider is in at most one of the two lists, but its isTrigger setting may have changed
    // since it was attached, so both are searched.
    erasePointer(owner->solids, &collider);
    erasePointer(owner->triggers, &collider);
    owner->structureDirty = true;
  }
  collider.owner = nullptr;
  collider.childIndex = -1;
}

// Starts from a detached state, so it serves for first attachment and for changes alike. After an
// early return the collider takes no part in the simulation.
void PhysicsWorld::Impl::attach(ColliderRuntime& collider) {
  detach(collider);
  // Cleared before the early returns: a disabled or faulty collider is not retried, or logged
  // again, at each sync, but waits until it is flagged anew.
  collider.needsAttach = false;
  const ColliderComponent& c = *collider.component;
  if (!c.enabled) return;

  BodyRuntime* owner = nearestBody(collider.record);
  WorldPose pose = worldPoseOf(*collider.record);
  std::string error;
  if (!ShapeFactory::build(collider, toBt(pose.scale), error)) {
    log(collider.record, "physics: " + collider.record->name + ": colliders[" +
                             std::to_string(collider.index) + "]: " + error);
    return;
  }
  // readComponents rejects this on a single object; here the body may be on an ancestor.
  if (owner && ShapeFactory::isStaticOnly(collider)) {
    log(collider.record, "physics: " + collider.record->name + ": colliders[" +
                             std::to_string(collider.index) +
                             "]: a mesh, plane or height field cannot move with a body; left out");
    return;
  }
  collider.owner = owner;
  collider.side.body = owner;
  collider.side.kind = c.isTrigger ? ObjectSide::Kind::Trigger : ObjectSide::Kind::Static;
  // A body's solid gets no collision object. The compound made by rebuild stands for it, and the
  // body's own filter applies.
  if (owner && !c.isTrigger) {
    owner->solids.push_back(&collider);
    owner->structureDirty = true;
    return;
  }
  collider.object = std::make_unique<btCollisionObject>();
  collider.object->setCollisionShape(collider.shape.get());
  collider.object->setUserPointer(&collider.side);
  // Overlaps with a trigger are still detected, but the solver does not push anything apart.
  int flags = c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (owner) {
    owner->triggers.push_back(&collider);
    owner->structureDirty = true;  // places the trigger relative to the centre of mass
    // The trigger is carried along by its body, not by Bullet. It is kept active because Bullet
    // skips a pair when both of its objects are asleep.
    collider.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    collider.object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    collider.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    collider.object->setActivationState(ISLAND_SLEEPING);
    // Must come before setFilter, which adds the object to the world and has its bounding box
    // computed from this transform.
    placeStatic(collider);
  }
  setFilter(*collider.object, collider.side, collider.record->layer);
}

// The pose carries no scale into the Bullet transform; scale is baked into the shape by
// ShapeFactory::build.
void PhysicsWorld::Impl::placeStatic(ColliderRuntime& collider) {
  WorldPose pose = worldPoseOf(*collider.record);
  collider.placement = transformOf(pose) * ShapeFactory::placementInObject(collider);
  collider.object->setWorldTransform(collider.placement);
  collider.object->setInterpolationWorldTransform(collider.placement);
  // The bounding box is stored in the broadphase, so there is one to refresh only once the object
  // has been added.
  if (collider.inWorld) world.updateSingleAabb(collider.object.get());
}

void PhysicsWorld::Impl::setFilter(btCollisionObject& object, ObjectSide& side, int layer) {
  // A layer outside the range must not index the matrix: -1 is filtered as layer 0, while
  // side.layer keeps the value as given.
  int clamped = std::clamp(layer, 0, kLayerCount - 1);
  side.layer = layer;
  int group = static_cast<int>(layerBit(clamped));
  int mask = static_cast<int>(collideMask[clamped]);
  // An object that has a proxy is already in the world; its filter is changed in place, since
  // adding it a second time would be an error in Bullet.
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
    world.getPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    return;
  }
  // Rigid bodies need their own call, because addCollisionObject alone would not list them for
  // integration.
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    world.addRigidBody(body, group, mask);
  } else {
    world.addCollisionObject(&object, group, mask);
  }
  if (side.kind == ObjectSide::Kind::Body)
    side.body->inWorld = true;
  else
    side.collider->inWorld = true;
}

void PhysicsWorld::Impl::attach(WheelRuntime& wheel) {
  if (wheel.owner) erasePointer(wheel.owner->wheels, &wheel);
  wheel.needsAttach = false;
  wheel.owner = nearestBody(wheel.record);
  if (!wheel.owner) {
    // Without a body there is nothing to carry, so a ground contact from an earlier owner must not
    // linger.
    wheel.grounded = false;
    return;
  }
  wheel.owner->wheels.push_back(&wheel);
  // Keeps the body from falling asleep while it stands on its wheels; rebuild leaves this state in
  // place.
  wheel.owner->body->setActivationState(DISABLE_DEACTIVATION);
  placeWheel(wheel);
}

void PhysicsWorld::Impl::placeWheel(WheelRuntime& wheel) {
  if (!wheel.owner) return;
  WorldPose ownerPose = worldPoseOf(*wheel.owner->record);
  WorldPose wheelPose = worldPoseOf(*wheel.record);
  // The pose is relative to the owner's object frame, not to its centre of mass.
  wheel.inBody = transformOf(ownerPose).inverseTimes(transformOf(wheelPose));
  // The transform has no scale, so the centre is scaled here first: (0, -0.5, 0) at scale 2
  // becomes (0, -1, 0) before it is carried into the body.
  btVector3 center = toBt(wheel.component->center) * toBt(wheelPose.scale);
  wheel.centerInBody = wheel.inBody(center);
  // A mirrored object has a negative scale, but lengths must stay positive: -2 gives 2.
  wheel.scaleY = std::fabs(wheelPose.scale.y);
  int layer = std::clamp(wheel.record->layer, 0, kLayerCount - 1);
  wheel.castLayers = collideMask[layer];
}

// --- Bodies -------------------------------------------------------------------------------

void PhysicsWorld::Impl::removeBodyFromWorld(BodyRuntime& body) {
  // Takes the body and its triggers out together but keeps their objects, so that addBodyToWorld
  // can put them back.
  if (body.inWorld) world.removeRigidBody(body.body.get());
  body.inWorld = false;
  for (ColliderRuntime* t : body.triggers) {
    if (t->inWorld) world.removeCollisionObject(t->object.get());
    t->inWorld = false;
  }
}

void PhysicsWorld::Impl::addBodyToWorld(BodyRuntime& body) {
  setFilter(*body.body, body.side, body.record->layer);
  for (ColliderRuntime* t : body.triggers) setFilter(*t->object, t->side, t->record->layer);
}

void PhysicsWorld::Impl::applyGravity(BodyRuntime& body) {
  btRigidBody& rb = *body.body;
  // Without the flag, addRigidBody and the world's setGravity would overwrite the body's own
  // gravity, and useGravity would have no effect.
  rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb.setGravity(body.component->useGravity ? gravity : btVector3(0, 0, 0));
}

// Rebuilds the compound from the solid colliders, the mass properties and the centre of
// mass, and puts the body back where its object stands.
void PhysicsWorld::Impl::rebuild(BodyRuntime& body) {
  body.structureDirty = false;
  // Bullet sorts a body as static or moving when it is added, so shape, mass and flags are changed
  // while it is outside.
  removeBodyFromWorld(body);
  BodyComponent& settings = *body.component;
  WorldPose pose = worldPoseOf(*body.record);
  body.bakedScale = toBt(pose.scale);

  // Colliders' placements in the object frame, their volumes and the volume centroid.
  btTransform toObject = transformOf(pose).inverse();
  std::vector<btTransform> inObject;
  inObject.reserve(body.solids.size());
  btVector3 centroid(0, 0, 0);
  float volume = 0;
  for (ColliderRuntime* c : body.solids) {
    WorldPose colliderPose = worldPoseOf(*c->record);
    // The shape is rebuilt only when its object's scale differs from the one baked into it.
    if (!(toBt(colliderPose.scale) == c->bakedScale)) {
      std::string error;
      ShapeFactory::build(*c, toBt(colliderPose.scale), error);
    }
    inObject.push_back(toObject * transformOf(colliderPose) * ShapeFactory::placementInObject(*c));
    // Weights each placement origin by volume. Volumes 1 at x = 0 and 3 at x = 4 sum to 12, and
    // dividing by 4 puts the centroid at x = 3.
    centroid += inObject.back().getOrigin() * c->volume;
    volume += c->volume;
  }
  // Without any solid volume the centroid stays at the object's origin.
  if (volume > 0) centroid /= volume;
  body.centerOfMass = settings.centerOfMassSet ? toBt(settings.centerOfMass) : centroid;
  // Bullet takes a body's origin as its centre of mass. Children are therefore shifted by fromCom
  // and the body's start pose by comFrame, which cancel out: with the centre at (0, 1, 0), a shape
  // at the object's origin becomes a child at (0, -1, 0).
  btTransform comFrame(btQuaternion::getIdentity(), body.centerOfMass);
  btTransform fromCom = comFrame.inverse();

  // Inertia: each solid's own inertia (mass shared by volume) moved to the centre of mass.
  body.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.solids.size()));
  btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (size_t i = 0; i < body.solids.size(); ++i) {
    ColliderRuntime* c = body.solids[i];
    // The index in the compound equals the index in solids, as both are filled in the same order.
    c->childIndex = static_cast<int>(i);
    c->placement = fromCom * inObject[i];
    body.compound->addChildShape(c->placement, c->shape.get());
    // With a mass of 8 and volumes 1 and 3, the shares are 2 and 6.
    float share = volume > 0 ? settings.mass * c->volume / volume : 0;
    btVector3 own(0, 0, 0);
    c->shape->calculateLocalInertia(share, own);
    const btMatrix3x3& basis = c->placement.getBasis();
    // Turns the shape's diagonal inertia into the body's axes (R * D * transpose of R).
    btMatrix3x3 rotated = basis.scaled(own) * basis.transpose();
    btVector3 d = c->placement.getOrigin();
    // The parallel axis theorem: a share of 6 at d = (0, 2, 0) adds 4 * 6 = 24 about x and z and
    // nothing about y.
    btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                      d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                      d.dot(d) - d.z() * d.z());
    for (int r = 0; r < 3; ++r) inertia[r] += rotated[r] + shift[r] * share;
  }
  if (volume > 0) {
    // Bullet takes inertia as three moments about the body's axes, so only the diagonal is passed
    // on.
    body.localInertia = btVector3(inertia[0][0], inertia[1][1], inertia[2][2]);
  } else {
    float moment = 0.1f * settings.mass;  // a solid ball of 0.5 m radius
    body.localInertia = btVector3(moment, moment, moment);
  }
  // Bullet reads a zero moment as infinite resistance to turning; the small floor keeps a
  // degenerate shape able to rotate.
  for (int axis = 0; axis < 3; ++axis)
    body.localInertia[axis] = std::max(body.localInertia[axis], 1e-6f * settings.mass);

  btRigidBody& rb = *body.body;
  rb.setCollisionShape(body.compound.get());
  int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (settings.isKinematic) {
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Zero mass gives zero inverse mass, so contacts and forces cannot move a kinematic body.
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setActivationState(DISABLE_DEACTIVATION);
  } else {
    rb.setCollisionFlags(flags);
    rb.setMassProps(settings.mass, body.localInertia);
    // Wakes the body so that it reacts to its new shape, but spares the state that wheels rely on.
    if (rb.getActivationState() != DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
  }
  rb.setDamping(0, 0);
  const FrozenRotation& frozen = settings.freezeRotation;
  rb.setAngularFactor(btVector3(frozen.x ? 0 : 1, frozen.y ? 0 : 1, frozen.z ? 0 : 1));
  btTransform start = transformOf(pose) * comFrame;
  rb.setWorldTransform(start);
  // Setting both transforms makes this a jump; a stale interpolation pose would look like motion.
  rb.setInterpolationWorldTransform(start);
  // The world inertia tensor depends on the orientation, so it is refreshed after the transform is
  // set.
  rb.updateInertiaTensor();
  applyGravity(body);
  rb.activate(true);

  for (ColliderRuntime* t : body.triggers) {
    WorldPose triggerPose = worldPoseOf(*t->record);
    if (!(toBt(triggerPose.scale) == t->bakedScale)) {
      std::string error;
      ShapeFactory::build(*t, toBt(triggerPose.scale), error);
      // Building may replace the shape, so the object is given the current pointer.
      t->object->setCollisionShape(t->shape.get());
    }
    // Stored relative to the centre of mass, the frame in which Bullet reports the body's pose.
    t->placement =
        fromCom * toObject * transformOf(triggerPose) * ShapeFactory::placementInObject(*t);
  }
  // Needs the placements from the loop above, and comes before addBodyToWorld so that the triggers
  // enter the world where they belong.
  moveTriggers(body);
  for (WheelRuntime* w : body.wheels) placeWheel(*w);
  // With the old proxies gone, setFilter adds the body and its triggers afresh and marks them as
  // in the world.
  addBodyToWorld(body);
}

}  // namespace jr
