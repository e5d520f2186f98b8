#include "mission/WaypointMover.h"

#include <cmath>
#include <string>

#include "core/GuardedCall.h"
#include "mission/MoverLanes.h"
#include "mission/TurnMaths.h"

namespace jr {
namespace {

/// `q` scaled to unit length; a rotation read back from a pose is unit already.
Quat unitOf(Quat q) {
  const float len2 = dot(q, q);
  return std::abs(len2 - 1) <= 1e-6f ? q : q.normalized();
}

}  // namespace

void WaypointMover::onFrame() {
  const double now = world().clock().time();
  if (currentWaypoint < 0 || delayTillTime >= now) {
    inMove = false;
    return;
  }
  if (!(aim_ & kAimed)) {
    // The first approach heads for waypoint 0, taken once every path is set up.
    const WaypointsHolder* path = waypointsHolder.get();
    if (!path || path->waypoints.empty()) {
      inMove = false;  // nothing to follow (yet)
      return;
    }
    aim_ |= kAimed;
    noteMoversOfTheObject();
    targetPosition = pose().position();
    if (currentWaypoint >= static_cast<int>(path->waypoints.size())) currentWaypoint = 0;
    // A first waypoint already gone is reported as one missed later on is; the mover stands
    // on its own position, so it takes the next waypoint at once.
    if (!aimAt(*path, currentWaypoint))
      world().log().warning("Waypoint is missed in " + object().name());
  }
  inMove = true;
  Vec3 position = pose().position();
  if (mover::closerThan(position, targetPosition, waypointActivationDistance)) {
    arrive(now);
    position = pose().position();  // a called operation may have moved the object
  }
  move(position, world().clock().frameTime());
}

bool WaypointMover::aimAt(const WaypointsHolder& path, int index) {
  const Waypoint* w = path.waypoints[static_cast<size_t>(index)].get();
  if (!w) return false;
  aimAt(*w);
  return true;
}

void WaypointMover::aimAt(const Waypoint& w) {
  const Vec3 own = pose().position();
  targetPosition = w.pose().position();
  if (ignorePositionAtAxis.x) targetPosition.x = own.x;
  if (ignorePositionAtAxis.y) targetPosition.y = own.y;
  if (ignorePositionAtAxis.z) targetPosition.z = own.z;
}

void WaypointMover::arrive(double now) {
  {
    const WaypointsHolder* path = waypointsHolder.get();
    const int n = path ? static_cast<int>(path->waypoints.size()) : 0;
    if (currentWaypoint >= n) return;  // the path shrank under the mover
    if (const Waypoint* w = path->waypoints[static_cast<size_t>(currentWaypoint)].get()) {
      if (w->delay > 0) delayTillTime = now + w->delay;
      if (!w->callFunction.empty()) callOnOwnScripts(w->callFunction);
    }
  }
  // The called operation may have changed the path: read it again.
  const WaypointsHolder* path = waypointsHolder.get();
  advance(path ? static_cast<int>(path->waypoints.size()) : 0);
  if (currentWaypoint < 0) return;
  if (!aimAt(*path, currentWaypoint)) {
    currentWaypoint -= direction;
    world().log().warning("Waypoint is missed in " + object().name());
  }
}

void WaypointMover::advance(int n) {
  const int reached = currentWaypoint;
  currentWaypoint += direction;
  if (currentWaypoint >= 0 && currentWaypoint < n) return;
  switch (loopingType) {
    case LoopType::Once:
      currentWaypoint = -1;
      break;
    case LoopType::Cycled:
      currentWaypoint = 0;
      break;
    case LoopType::PingPong:
      currentWaypoint = reached;
      direction = -direction;
      break;
    case LoopType::SeveralTimes:
      if (loopNumber < numberOfLoops) {
        ++loopNumber;
        currentWaypoint = 0;
      } else {
        currentWaypoint = -1;
      }
      break;
  }
  if (currentWaypoint >= n) currentWaypoint = -1;  // an emptied path finishes the mover
}

size_t WaypointMover::onFrameRun(ScriptRun<WaypointMover> run) noexcept {
  return MoverLanes::frame(run);
}

void WaypointMover::noteMoversOfTheObject() {
  // Movers side by side each read their pose before any writes its own, which holds only
  // while no two of them move one object.
  const SceneObject own = object();
  for (int i = 0; i < own.scriptCount(); ++i) {
    auto* other = dynamic_cast<WaypointMover*>(own.scriptAt(i));
    if (other && other != this) {
      other->aim_ |= kSharesObject;
      aim_ |= kSharesObject;
    }
  }
}

void WaypointMover::callOnOwnScripts(const std::string& operation) {
  const SceneObject own = object();
  // By index: an operation may add or remove scripts of the object.
  for (int i = 0; i < own.scriptCount(); ++i) {
    SceneScript* script = own.scriptAt(i);
    const OperationInfo* op = script ? script->scriptClass().operation(operation) : nullptr;
    if (!op || op->takesString) continue;
    guardedCall(world().log(), *script, operation, [&] { op->call(*script, {}); });
  }
}

void WaypointMover::lookAgain(Vec3 towards) {
  look_ = turn::lookWithWorldUp(towards);
  lookForward_ = turn::forwardOf(look_);
}

inline const Quat& WaypointMover::lookAlong(Vec3 towards) {
  if (!mover::keepsLook(turn::of(towards), turn::of(lookForward_))) [[unlikely]]
    lookAgain(towards);
  return look_;
}

void WaypointMover::move(Vec3 position, float dt) {
  // One write of the pose per frame: a path may carry many movers.
  Pose own = pose();
  const Vec3 towards = targetPosition - position;
  const bool hasDirection = towards.squaredLength() > 1e-12f;
  switch (followingType) {
    case FollowType::SmoothFacing: {
      const Quat rotation = own.rotation();
      const Quat current = unitOf(rotation);
      Quat turned = current;
      if (hasDirection) {
        // Moving along its own forward, the direction to the target changes every frame: no
        // look is kept.
        const Quat look = turn::lookWithWorldUp(towards);
        // Already facing it (to within rounding): nothing to turn.
        if (!turn::sameRotation(current, look))
          turned =
              turn::unitLength(turn::slerpUnit(current, look, mover::turnFraction(dt, damping)));
      }
      const Vec3 step = turn::forwardOf(turned) * (movementSpeed * dt);
      if (turned == rotation)
        own.setPosition(position + step);
      else
        own.setPositionAndUnitRotation(position + step, turned);
      break;
    }
    case FollowType::Facing: {
      const Quat current = own.rotation();
      const Quat look = hasDirection ? lookAlong(towards) : current;
      const Vec3 step =
          (hasDirection ? lookForward_ : look.rotate(Vec3::forward())) * (movementSpeed * dt);
      // Facing it already (to within rounding): only the position changes.
      if (turn::sameRotation(current, look))
        own.setPosition(position + step);
      else
        own.setPositionAndUnitRotation(position + step, look);
      break;
    }
    case FollowType::Simple:
      springTowardsTarget(position, dt);
      break;
  }
}

void WaypointMover::describe(ClassTable<WaypointMover>& t) {
  t.field(JR_MEMBER(minspeed));
  t.field(JR_MEMBER(maxspeed));
  t.field(JR_MEMBER(waypointsHolder));
  t.field(JR_MEMBER(followingType));
  t.field(JR_MEMBER(loopingType));
  t.field(JR_MEMBER(MoveOnWayImmediately));
  t.field(JR_MEMBER(ignorePositionAtAxis));
  t.field(JR_MEMBER(damping));
  t.field(JR_MEMBER(movementSpeed));
  t.field(JR_MEMBER(waypointActivationDistance));
  t.field(JR_MEMBER(numberOfLoops));
  t.field(JR_MEMBER(currentWaypoint));
  t.field(JR_MEMBER(direction));
  t.field(JR_MEMBER(targetPosition));
  t.field(JR_MEMBER(loopNumber));
  t.field(JR_MEMBER(inMove));
}

}  // namespace jr
