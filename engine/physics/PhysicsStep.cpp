// One physics step around Bullet's: poses that scripts changed, drag, kinematic targets and
// the wheels before it; poses written back to the objects and the contact and trigger events
// gathered after it.
#include <algorithm>
#include <cmath>

#include "engine/physics/BulletPose.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/store/ObjectRecord.h"

namespace jr {

namespace {

/// Points closer than this (m) count as touching; Bullet keeps some that are not yet.
constexpr float kTouchDistance = 0.002f;

// Walks from the record up through its parents, stopping before `stop`; a null `stop` goes to the
// root. With a body's record as `stop`, the answer is whether something moved relative to the
// body, leaving out the body's own motion.
bool chainMoved(const ObjectRecord* record, const ObjectRecord* stop) {
  for (; record && record != stop; record = record->parent)
    if (record->poseChangedOutsidePhysics) return true;
  return false;
}

void clearChain(ObjectRecord* record) {
  for (; record && record->poseChangedOutsidePhysics; record = record->parent)
    record->poseChangedOutsidePhysics = false;
}

// Puts the smaller id in the high half, so the order of the two sides does not matter: ids 7 and 3
// give the same key as 3 and 7.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

const ObjectSide* sideOf(const btCollisionObject* object) {
  return static_cast<const ObjectSide*>(object->getUserPointer());
}

bool isDynamic(const BodyRuntime& body) { return !body.body->isStaticOrKinematicObject(); }

// Events are gathered after the solver has changed the velocities, so a dynamic body reports the
// speed saved before the step. prepareBodies() saves none for kinematic bodies, whose current
// velocity is used; a side without a body stands still.
btVector3 velocityOf(const ObjectSide& side) {
  if (!side.body) return {0, 0, 0};
  return isDynamic(*side.body) ? side.body->velocityBeforeStep
                               : side.body->body->getLinearVelocity();
}

/// The object whose scripts hear about a solid contact: the body's, or the static collider's.
ObjectRecord* receiverOf(const ObjectSide& side) {
  return side.kind == ObjectSide::Kind::Body ? side.body->record : side.collider->record;
}

}  // namespace

// --- Before the step ------------------------------------------------------------------------

void PhysicsWorld::Impl::syncPoses() {
  for (auto& b : bodies) {
    if (!b->inWorld) continue;
    // The broadphase filter was set for the old layer, so the body is put into the world again
    // under the new one.
    if (b->side.layer != b->record->layer) addBodyToWorld(*b);
    if (!chainMoved(b->record, nullptr)) continue;
    WorldPose pose = worldPoseOf(*b->record);
    // The shapes are built for one scale, so any change of scale needs a rebuild rather than a
    // move.
    if (!(toBt(pose.scale) == b->bakedScale)) {
      b->structureDirty = true;  // the rebuild puts the body where its object is
      continue;
    }
    btRigidBody& rb = *b->body;
    // Bullet places a body by its centre of mass. An unrotated object at y = 2 with its centre at
    // -0.5 puts the body at y = 1.5.
    btTransform start =
        transformOf(pose) * btTransform(btQuaternion::getIdentity(), b->centerOfMass);
    rb.setWorldTransform(start);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms.
    // Setting both makes this a teleport, which pushes nothing.
    rb.setInterpolationWorldTransform(start);
    if (rb.isKinematicObject()) {
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    // A sleeping body would otherwise stay asleep at its new place, even in mid-air.
    rb.activate(true);
    world.updateSingleAabb(&rb);
    moveTriggers(*b);
  }
  for (auto& c : colliders) {
    if (c->owner) {
      // A collider that moved relative to its body changes the compound and perhaps the mass
      // split, so the body is rebuilt. One on the body's own record simply moves with it.
      if (c->record != c->owner->record && chainMoved(c->record, c->owner->record))
        c->owner->structureDirty = true;
      continue;
    }
    if (!c->object) continue;
    if (c->side.layer != c->record->layer) setFilter(*c->object, c->side, c->record->layer);
    if (!chainMoved(c->record, nullptr)) continue;
    WorldPose pose = worldPoseOf(*c->record);
    if (!(toBt(pose.scale) == c->bakedScale)) {
      c->needsAttach = true;
      attachNeeded = true;
    } else {
      placeStatic(*c);
    }
  }
  // Wheels are placed relative to their owner, so the owner's own motion needs no update here.
  for (auto& w : wheels)
    if (w->owner && chainMoved(w->record, w->owner->record)) placeWheel(*w);

  // Flags are cleared after all three loops, because components can share ancestors and an early
  // clear would hide a move from the later ones.
  for (auto& b : bodies) clearChain(b->record);
  for (auto& c : colliders) clearChain(c->record);
  for (auto& w : wheels) clearChain(w->record);
}

// Triggers are separate collision objects, not part of the compound, so they have to be carried
// along whenever the body's pose changes: after a script's move, before the step and after it.
void PhysicsWorld::Impl::moveTriggers(BodyRuntime& body) {
  const btTransform& pose = body.body->getWorldTransform();
  for (ColliderRuntime* t : body.triggers) {
    t->object->setWorldTransform(pose * t->placement);
    t->object->setInterpolationWorldTransform(pose * t->placement);
    // An object outside the world has no broadphase entry to update.
    if (t->inWorld) world.updateSingleAabb(t->object.get());
  }
}

void PhysicsWorld::Impl::limitAngularVelocities() {
  for (auto& b : bodies) {
    if (!b->inWorld || !isDynamic(*b)) continue;
    btRigidBody& rb = *b->body;
    float limit = b->component->maxAngularVelocity;
    btVector3 w = rb.getAngularVelocity();
    float speed = w.length();
    // Scaling the whole vector keeps the axis: 14 rad/s with a limit of 7 is halved.
    if (speed > limit) rb.setAngularVelocity(speed > 0 ? w * (limit / speed) : w);
  }
}

// Bodies come first, so the wheel solver sees velocities that already include drag and the angular
// limit.
void PhysicsWorld::Impl::beforeStep(float dt) {
  prepareBodies(dt);
  stepWheels(dt);
}

void PhysicsWorld::Impl::prepareBodies(float dt) {
  for (auto& b : bodies) {
    if (!b->inWorld) continue;
    btRigidBody& rb = *b->body;
    BodyComponent& settings = *b->component;
    if (rb.isKinematicObject()) {
      if (b->hasMoveTarget || b->hasRotationTarget) {
        // A target may give just a position or just a rotation; the other half is taken from the
        // current pose.
        btTransform now = b->objectTransform();
        btTransform target(b->hasRotationTarget ? b->targetRotation : now.getRotation(),
                           b->hasMoveTarget ? b->targetPosition : now.getOrigin());
        // Only the pose moves: Bullet derives the velocity that pushes what is in the way.
        rb.setWorldTransform(target * btTransform(btQuaternion::getIdentity(), b->centerOfMass));
        // Each target lasts one step; left set, it would hold the body there against later moves.
        b->hasMoveTarget = b->hasRotationTarget = false;
      }
      moveTriggers(*b);
      continue;
    }
    // Force and torque gathered while waiting are handed to Bullet once and then zeroed, or they
    // would act again on every step. The body is woken, since a sleeping one is not integrated.
    if (!(settings.pendingForce == Vec3{}) || !(settings.pendingTorque == Vec3{})) {
      rb.applyCentralForce(toBt(settings.pendingForce));
      rb.applyTorque(toBt(settings.pendingTorque));
      settings.pendingForce = {};
      settings.pendingTorque = {};
      rb.activate();
    }
    // Drag: v ← v / (1 + drag × dt) each step, the same rule for the angular velocity.
    if (settings.drag > 0) rb.setLinearVelocity(rb.getLinearVelocity() / (1 + settings.drag * dt));
    // With angularDrag 0.05 and a step of 0.02 s the divisor is 1.001. Dividing, unlike
    // subtracting, cannot reverse the spin however large the drag.
    if (settings.angularDrag > 0)
      rb.setAngularVelocity(rb.getAngularVelocity() / (1 + settings.angularDrag * dt));
    // Taken before the wheels and Bullet's solver run, this is the speed that contact events
    // report for the impact.
    b->velocityBeforeStep = rb.getLinearVelocity();
    moveTriggers(*b);
  }
  limitAngularVelocities();
}

void PhysicsWorld::Impl::stepWheels(float dt) {
  for (auto& b : bodies)
    if (b->inWorld && !b->wheels.empty()) wheelSolver.step(*b, caster, dt);
}

// --- After the step -------------------------------------------------------------------------

void PhysicsWorld::Impl::afterStep() {
  for (auto& b : bodies) {
    if (!b->inWorld) continue;
    // Kinematic bodies are written back even when inactive, as their pose comes from targets
    // rather than from integration.
    if (!b->body->isActive() && !b->body->isKinematicObject()) continue;  // asleep: unmoved
    setWorldTransform(*b->record, b->objectTransform());
    moveTriggers(*b);
  }
  gatherEvents();
}

void PhysicsWorld::Impl::gatherEvents() {
  // Last step's pairs become the comparison set, and swapping reuses both buffers. The list stays
  // sorted, because keys are appended below in sorted order; the binary search depends on that.
  touchingBefore.swap(touching);
  touching.clear();
  using Touch = TouchingManifold;
  std::vector<Touch>& touches = touchScratch;
  touches.clear();
  int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    bool touchingNow = false;
    for (int j = 0; j < m->getNumContacts() && !touchingNow; ++j)
      touchingNow = m->getContactPoint(j).getDistance() <= kTouchDistance;
    if (!touchingNow) continue;
    const ObjectSide* a = sideOf(m->getBody0());
    const ObjectSide* b = sideOf(m->getBody1());
    if (!a || !b) continue;
    // One pair of objects can have several manifolds, so the index is stored with the key and
    // grouped after sorting.
    touches.push_back({pairKey(a->id, b->id), i});
  }
  // Ordered by pair, then by manifold: deterministic, and std::sort needs no buffer.
  std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
    return x.key != y.key ? x.key < y.key : x.manifold < y.manifold;
  });

  // Each pass handles one run of equal keys: for keys 5, 5, 9 the first pass covers entries 0 and
  // 1, the second entry 2.
  for (size_t first = 0; first < touches.size();) {
    size_t last = first;
    while (last < touches.size() && touches[last].key == touches[first].key) ++last;
    std::uint64_t key = touches[first].key;
    touching.push_back(key);
    // Only a pair that was not touching after the previous step raises events; a lasting contact
    // is reported once, when it begins.
    if (!std::binary_search(touchingBefore.begin(), touchingBefore.end(), key)) {
      const btPersistentManifold* m0 =
          dispatcher.getManifoldByIndexInternal(touches[first].manifold);
      const ObjectSide& a = *sideOf(m0->getBody0());
      const ObjectSide& b = *sideOf(m0->getBody1());
      if (a.isTrigger() || b.isTrigger()) {
        // Each side hears of the other's collider: the trigger's object and, where the
        // collider moves with a body on another object, that body's object too.
        int j = 0;
        while (m0->getContactPoint(j).getDistance() > kTouchDistance) ++j;
        const btManifoldPoint& p = m0->getContactPoint(j);
        const ColliderRuntime* ca = GroundCaster::colliderOf(m0->getBody0(), p.m_index0);
        const ColliderRuntime* cb = GroundCaster::colliderOf(m0->getBody1(), p.m_index1);
        if (ca && cb) {
          auto tell = [&](const ObjectSide& side, const ColliderRuntime& own,
                          const ColliderRuntime& other) {
            PhysicsEvent e;
            e.kind = PhysicsEvent::Kind::TriggerEnter;
            e.other = other.handle();
            e.receiver = own.record->ref();
            events.push_back(e);
            if (side.body && side.body->record != own.record) {
              e.receiver = side.body->record->ref();
              events.push_back(e);
            }
          };
          tell(a, *ca, *cb);
          tell(b, *cb, *ca);
        }
      } else {
        // Both objects get their own event, each seen from its own side.
        for (int side = 0; side < 2; ++side) {
          const ObjectSide& own = side == 0 ? a : b;
          const ObjectSide& other = side == 0 ? b : a;
          PhysicsEvent e;
          e.kind = PhysicsEvent::Kind::Contact;
          e.receiver = receiverOf(own)->ref();
          // Velocity of the other as seen from the receiver: driving at 10 m/s along x into a wall
          // gives -10 along x.
          e.contact.relativeVelocity = toJr(velocityOf(other) - velocityOf(own));
          e.contact.otherObject = receiverOf(other)->ref();
          // Reuses a point buffer to avoid an allocation. Points are appended without clearing, so
          // vectors put in the spare list have to be empty.
          if (!spareContactPoints.empty()) {
            e.contact.points = std::move(spareContactPoints.back());
            spareContactPoints.pop_back();
          }
          for (size_t t = first; t < last; ++t) {
            const btPersistentManifold* m =
                dispatcher.getManifoldByIndexInternal(touches[t].manifold);
            // Manifolds of one pair may list the bodies in either order, so this is settled for
            // each manifold and not once per pair.
            bool ownIsBody0 = sideOf(m->getBody0()) == &own;
            for (int j = 0; j < m->getNumContacts(); ++j) {
              const btManifoldPoint& p = m->getContactPoint(j);
              if (p.getDistance() > kTouchDistance) continue;
              const ColliderRuntime* mine = GroundCaster::colliderOf(
                  ownIsBody0 ? m->getBody0() : m->getBody1(), ownIsBody0 ? p.m_index0 : p.m_index1);
              const ColliderRuntime* theirs = GroundCaster::colliderOf(
                  ownIsBody0 ? m->getBody1() : m->getBody0(), ownIsBody0 ? p.m_index1 : p.m_index0);
              ContactPoint point;
              point.point = toJr(ownIsBody0 ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
              // Bullet's normal points from body 1 towards body 0. Flipping it for body 1 makes
              // the normal point towards the receiver in both events.
              point.normal = toJr(ownIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
              if (mine) point.ownCollider = mine->handle();
              if (theirs) point.otherCollider = theirs->handle();
              e.contact.points.push_back(point);
            }
          }
          // The event as a whole names the collider of its first touching point; the points may
          // differ when a compound is involved.
          if (!e.contact.points.empty())
            e.contact.otherCollider = e.contact.points[0].otherCollider;
          events.push_back(std::move(e));
        }
      }
    }
    first = last;
  }
}

}  // namespace jr
