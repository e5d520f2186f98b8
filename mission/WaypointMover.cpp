#include "mission/WaypointMover.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace jr {
namespace {

/// A critically damped spring from `current` towards `target`, reaching it in about
/// `damping / speed` seconds; `velocity` carries the spring's state between frames. The terms
/// that depend on the fields and the step only are worked out once in `terms` and reused while
/// those stay the same (as they do frame after frame), saving four divisions.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float damping, float speed, float dt,
                SpringTerms& terms) {
  if (!(damping == terms.damping && speed == terms.speed && dt == terms.dt)) {
    terms.damping = damping;
    terms.speed = speed;
    terms.dt = dt;
    const float smoothTime = std::max(1e-4f, damping / speed);
    terms.omega = 2 / smoothTime;
    const float x = terms.omega * dt;
    terms.decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  }
  const float omega = terms.omega, decay = terms.decay;
  const Vec3 change = current - target;
  const Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  Vec3 out = target + (change + temp) * decay;
  if (dot(target - current, out - target) > 0) {  // never past the target
    out = target;
    velocity = Vec3{};
  }
  return out;
}

/// distance(a, b) < limit, with the same answer but without a square root except within a
/// ten-thousandth of the boundary.
bool closerThan(Vec3 a, Vec3 b, float limit) {
  const float d2 = (a - b).squaredLength();
  if (limit >= 1e-10f) {  // its square is a normal float, so the margins below hold
    const float l2 = limit * limit;
    if (d2 < 0.9999f * l2) return true;
    if (d2 > 1.0001f * l2) return false;
  }
  return std::sqrt(d2) < limit;
}

// The turning maths of a mover in floats: a mover turns every frame, and its tolerance (a
// millionth of a radian) is well above float rounding.

// Kept inline: called out of line, a rotation passed in two registers is stored in halves and
// reloaded whole, a stall that cost more than the arithmetic.
[[gnu::always_inline]] inline Quat normalizedFast(Quat q) {
  const float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (len2 < 1e-24f) return Quat::identity();
  const float inv = 1 / std::sqrt(len2);
  return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

/// The rotation whose forward is `towards` and whose up is as close to world up as possible.
Quat lookRotationFast(Vec3 towards) {
  const float len2 = towards.squaredLength();
  const Vec3 f = towards * (1 / std::sqrt(len2));
  Vec3 right{f.z, 0, -f.x};  // world up crossed with forward
  const float right2 = right.squaredLength();
  if (right2 < 1e-12f) return Quat::lookRotation(towards, Vec3::up());  // straight up or down
  right = right * (1 / std::sqrt(right2));
  const Vec3 up = cross(f, right);
  const float m00 = right.x, m10 = right.y, m20 = right.z;
  const float m01 = up.x, m11 = up.y, m21 = up.z;
  const float m02 = f.x, m12 = f.y, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1) * 2, inv = 1 / s;
    q = {(m21 - m12) * inv, (m02 - m20) * inv, (m10 - m01) * inv, s / 4};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1 + m00 - m11 - m22) * 2, inv = 1 / s;
    q = {s / 4, (m01 + m10) * inv, (m02 + m20) * inv, (m21 - m12) * inv};
  } else if (m11 > m22) {
    const float s = std::sqrt(1 + m11 - m00 - m22) * 2, inv = 1 / s;
    q = {(m01 + m10) * inv, s / 4, (m12 + m21) * inv, (m02 - m20) * inv};
  } else {
    const float s = std::sqrt(1 + m22 - m00 - m11) * 2, inv = 1 / s;
    q = {(m02 + m20) * inv, (m12 + m21) * inv, s / 4, (m10 - m01) * inv};
  }
  return normalizedFast(q);
}

/// Spherical interpolation from `a` to `b` along the shorter arc, t in [0, 1].
Quat slerpFast(Quat a, Quat b, float t) {
  a = normalizedFast(a);
  b = normalizedFast(b);
  float d = dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa = 1 - t, wb = t;
  if (d <= 0.9995f) {  // nearly equal: the sines below lose precision, a straight blend holds
    const float theta = std::acos(std::min(d, 1.0f));
    const float inv = 1 / std::sin(theta);
    wa = std::sin((1 - t) * theta) * inv;
    wb = std::sin(t * theta) * inv;
  }
  return normalizedFast(
      {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

}  // namespace

void WaypointMover::onFrame() {
  const double now = world().clock().time();
  if (currentWaypoint < 0 || delayTillTime >= now) {
    inMove = false;
    return;
  }
  if (!aimed_) {
    // The first approach heads for waypoint 0, taken once every path is set up.
    const WaypointsHolder* path = waypointsHolder.get();
    if (!path || path->waypoints.empty()) {
      inMove = false;  // nothing to follow (yet)
      return;
    }
    aimed_ = true;
    targetPosition = pose().position();
    if (currentWaypoint >= static_cast<int>(path->waypoints.size())) currentWaypoint = 0;
    aimAt(*path, currentWaypoint);
  }
  inMove = true;
  Vec3 position = pose().position();
  if (closerThan(position, targetPosition, waypointActivationDistance)) {
    arrive(now);
    position = pose().position();  // a called operation may have moved the object
  }
  move(position, world().clock().frameTime());
}

bool WaypointMover::aimAt(const WaypointsHolder& path, int index) {
  const Waypoint* w = path.waypoints[static_cast<size_t>(index)].get();
  if (!w) return false;
  const Vec3 own = pose().position();
  targetPosition = w->pose().position();
  if (ignorePositionAtAxis.x) targetPosition.x = own.x;
  if (ignorePositionAtAxis.y) targetPosition.y = own.y;
  if (ignorePositionAtAxis.z) targetPosition.z = own.z;
  return true;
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
  const int n = path ? static_cast<int>(path->waypoints.size()) : 0;
  const int reached = currentWaypoint;
  currentWaypoint += direction;
  if (currentWaypoint < 0 || currentWaypoint >= n) {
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
  if (currentWaypoint < 0) return;
  if (!aimAt(*path, currentWaypoint)) {
    currentWaypoint -= direction;
    world().log().warning("Waypoint is missed in " + object().name());
  }
}

void WaypointMover::callOnOwnScripts(const std::string& operation) {
  const SceneObject own = object();
  // By index: an operation may add or remove scripts of the object.
  for (int i = 0; i < own.scriptCount(); ++i) {
    SceneScript* script = own.scriptAt(i);
    const OperationInfo* op = script ? script->scriptClass().operation(operation) : nullptr;
    if (!op || op->takesString) continue;
    try {
      op->call(*script, {});
    } catch (const std::exception& ex) {
      world().log().error("WaypointMover on " + own.path() + ": " + operation +
                          " failed: " + ex.what());
    }
  }
}

void WaypointMover::lookAgain(Vec3 towards) {
  look_ = lookRotationFast(towards);
  lookForward_ = look_.rotate(Vec3::forward());
}

const Quat& WaypointMover::lookAlong(Vec3 towards) {
  // Moving straight at a waypoint keeps the direction: the last look still holds while the
  // direction stays within a millionth of a radian of it. The check stays inline in move(),
  // the new look out of line.
  const float d = dot(towards, lookForward_);
  if (!(d > 0 && cross(towards, lookForward_).squaredLength() <= 1e-12f * towards.squaredLength()))
      [[unlikely]]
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
      Quat turned = rotation;
      if (hasDirection) {
        const Quat look = lookAlong(towards);
        // Already facing it (to within rounding): nothing to turn.
        if (std::abs(dot(rotation, look)) < 1 - 1e-7f)
          turned = slerpFast(rotation, look, std::clamp(dt * damping, 0.0f, 1.0f));
      }
      const Vec3 step = turned.rotate(Vec3::forward()) * (movementSpeed * dt);
      if (turned == rotation)
        own.setPosition(position + step);
      else
        own.setPositionAndRotation(position + step, turned);
      break;
    }
    case FollowType::Facing: {
      const Quat current = own.rotation();
      const Quat look = hasDirection ? lookAlong(towards) : current;
      const Vec3 step =
          (hasDirection ? lookForward_ : look.rotate(Vec3::forward())) * (movementSpeed * dt);
      // Facing it already (to within rounding): only the position changes.
      if (std::abs(dot(current, look)) >= 1 - 1e-7f)
        own.setPosition(position + step);
      else
        own.setPositionAndRotation(position + step, look);
      break;
    }
    case FollowType::Simple:
      if (dt > 0 && movementSpeed > 0)
        own.setPosition(smoothDamp(position, targetPosition, velocity, damping, movementSpeed, dt,
                                   springTerms_));
      break;
  }
}

void WaypointMover::describe(ClassTable<WaypointMover>& t) {
  t.field("minspeed", &WaypointMover::minspeed);
  t.field("maxspeed", &WaypointMover::maxspeed);
  t.field("waypointsHolder", &WaypointMover::waypointsHolder);
  t.field("followingType", &WaypointMover::followingType);
  t.field("loopingType", &WaypointMover::loopingType);
  t.field("MoveOnWayImmediately", &WaypointMover::MoveOnWayImmediately);
  t.field("ignorePositionAtAxis", &WaypointMover::ignorePositionAtAxis);
  t.field("damping", &WaypointMover::damping);
  t.field("movementSpeed", &WaypointMover::movementSpeed);
  t.field("waypointActivationDistance", &WaypointMover::waypointActivationDistance);
  t.field("numberOfLoops", &WaypointMover::numberOfLoops);
  t.field("currentWaypoint", &WaypointMover::currentWaypoint);
  t.field("direction", &WaypointMover::direction);
  t.field("targetPosition", &WaypointMover::targetPosition);
  t.field("loopNumber", &WaypointMover::loopNumber);
  t.field("inMove", &WaypointMover::inMove);
}

}  // namespace jr
