#include "mission/MoverLanes.h"

#include <algorithm>

#include "mission/Lanes.h"
#include "mission/MoverSteps.h"
#include "mission/WaypointMover.h"

namespace jr {
namespace {

using turn::Q4;
using turn::V3;

void put(V3<Lanes>& to, int lane, Vec3 v) {
  to.x[lane] = v.x;
  to.y[lane] = v.y;
  to.z[lane] = v.z;
}
void put(Q4<Lanes>& to, int lane, Quat q) {
  to.x[lane] = q.x;
  to.y[lane] = q.y;
  to.z[lane] = q.z;
  to.w[lane] = q.w;
}
Vec3 at(const V3<Lanes>& v, int lane) { return {v.x[lane], v.y[lane], v.z[lane]}; }
Quat at(const Q4<Lanes>& q, int lane) { return {q.x[lane], q.y[lane], q.z[lane], q.w[lane]}; }

/// Lanes from `count` on repeat lane 0, so that every lane holds a mover's numbers.
void repeatFirst(Lanes& v, int count) {
  for (int i = count; i < kLanes; ++i) v[i] = v[0];
}
void repeatFirst(V3<Lanes>& v, int count) {
  repeatFirst(v.x, count);
  repeatFirst(v.y, count);
  repeatFirst(v.z, count);
}
void repeatFirst(Q4<Lanes>& q, int count) {
  repeatFirst(q.x, count);
  repeatFirst(q.y, count);
  repeatFirst(q.z, count);
  repeatFirst(q.w, count);
}

/// Asks for the first `lines` cache lines of `*object` ahead of their use.
void prefetchLines(const void* object, size_t lines) {
  const char* bytes = static_cast<const char*>(object);
  for (size_t line = 0; line < lines; ++line) __builtin_prefetch(bytes + 64 * line);
}
/// Asks for every cache line of `*object` ahead of its use.
template <class T>
void prefetchWhole(const T* object) {
  prefetchLines(object, (sizeof(T) + 63) / 64);
}

/// The cache lines of a mover its frame reads: its fields for the frame come first in the class,
/// which starts a line.
constexpr size_t kMoverLinesRead = 3;
static_assert(alignof(WaypointMover) == 64 && sizeof(WaypointMover) >= 64 * kMoverLinesRead);

/// The object at the top of the hierarchy above `pose`'s (itself, at the top).
Pose topmostAbove(Pose pose) {
  for (Pose up = pose.parent(); up; up = up.parent()) pose = up;
  return pose;
}

}  // namespace

struct MoverLanes::Turning {
  explicit Turning(FollowType followType) : type(followType) {}  // the lanes are filled by add
  const FollowType type;
  int count = 0;
  WaypointMover* movers[kLanes];
  V3<Lanes> position, target, keptForward;
  Q4<Lanes> rotation, keptLook;
  Lanes rate, speed;

  /// Whether a mover waiting in the lanes moves the object of `head`.
  bool moves(const ObjectRecordHead* head) const {
    for (int l = 0; l < count; ++l)
      if (movers[l]->pose().ref().head() == head) return true;
    return false;
  }

  /// Takes the mover on; true when the lanes are full.
  bool add(WaypointMover& m, Vec3 at, Quat turnedTo) {
    movers[count] = &m;
    put(position, count, at);
    put(target, count, m.targetPosition);
    put(rotation, count, turnedTo);
    if (type == FollowType::Facing) {  // SmoothFacing keeps no look
      put(keptLook, count, m.look_);
      put(keptForward, count, m.lookForward_);
    }
    rate[count] = m.damping;
    speed[count] = m.movementSpeed;
    return ++count == kLanes;
  }

  JR_LANES_WIDE void step(float frameTime) {
    if (count <= 2) {  // as quick one by one, and the same
      for (int l = 0; l < count; ++l) movers[l]->move(at(position, l), frameTime);
      count = 0;
      return;
    }
    if (count < kLanes) {
      for (Lanes* v : {&rate, &speed}) repeatFirst(*v, count);
      repeatFirst(position, count);
      repeatFirst(target, count);
      repeatFirst(rotation, count);
      if (type == FollowType::Facing) {
        repeatFirst(keptForward, count);
        repeatFirst(keptLook, count);
      }
    }
    const Lanes dt = frameTime;
    const V3<Lanes> towards = target - position;
    const Q4<Lanes> fresh = turn::lookWithWorldUpAside(towards);
    // Lanes the general forms do not cover go through the mover's own step.
    const LaneMask direction = squaredLength(towards) > 1e-12f, open = turn::headingOpen(towards);
    LaneMask regular, keep;
    Q4<Lanes> turned;
    V3<Lanes> forward, freshForward;
    if (type == FollowType::SmoothFacing) {
      keep = LaneMask{};
      regular = direction & !open & (absOf(dot(rotation, rotation) - 1) <= 1e-6f);  // unit already
      const LaneMask facing = turn::sameRotation(rotation, fresh);
      const Q4<Lanes> slerped = turn::slerpUnit(rotation, fresh, mover::turnFraction(dt, rate));
      turned = select(facing, rotation, turn::unitLength(slerped));
      forward = turn::forwardOf(turned);
    } else {
      keep = mover::keepsLook(towards, keptForward);
      regular = direction & (keep | !open);
      freshForward = turn::forwardOf(fresh);
      turned = select(keep, keptLook, fresh);
      forward = select(keep, keptForward, freshForward);
      // Facing it already: the rotation stays as it is.
      turned = select(turn::sameRotation(rotation, turned), rotation, turned);
    }
    const V3<Lanes> moved = position + forward * (speed * dt);
    for (int l = 0; l < count; ++l) {
      WaypointMover& m = *movers[l];
      if (!regular[l]) {
        m.move(at(position, l), frameTime);
        continue;
      }
      if (type == FollowType::Facing && !keep[l]) {
        m.look_ = at(fresh, l);
        m.lookForward_ = at(freshForward, l);
      }
      if (!(at(turned, l) == at(rotation, l)))
        m.pose().setPositionAndUnitRotation(at(moved, l), at(turned, l));
      else
        m.pose().setPosition(at(moved, l));
    }
    count = 0;
  }
};

JR_LANES_WIDE size_t MoverLanes::frame(ScriptRun<WaypointMover> run) noexcept {
  const Clock& clock = run[0].world().clock();
  const double now = clock.time();
  const float dt = clock.frameTime();
  Turning smoothFacing(FollowType::SmoothFacing), facing(FollowType::Facing);
  const size_t last = run.size() - 1;
  size_t i = 0;
  for (; i < run.size(); ++i) {
    // The movers and their objects lie all over the heap: ask for them a few movers ahead.
    prefetchLines(&run[std::min(i + 8, last)], kMoverLinesRead);
    prefetchWhole(run[std::min(i + 4, last)].pose().ref().head());
    WaypointMover& m = run[i];
    if (m.currentWaypoint < 0 || m.delayTillTime >= now) {
      m.inMove = false;
      continue;
    }
    const Pose own = m.pose();
    if (m.aim_ != WaypointMover::kAimed || !own) break;
    const ObjectRecordHead& head = *own.ref().head();
    if (head.parent) break;  // its world pose is not its own to read and write in place
    const Vec3 position = head.localPosition;
    if (mover::closerThan(position, m.targetPosition, m.waypointActivationDistance)) [[unlikely]] {
      const bool arrived = m.arriveQuietly(now, [&](const Waypoint& next) {
        // Poses still owed land before the next waypoint's pose is read, where they move it.
        if (smoothFacing.count == 0 && facing.count == 0) return;
        const ObjectRecordHead* top = topmostAbove(next.pose()).ref().head();
        if (smoothFacing.moves(top) || facing.moves(top)) {
          smoothFacing.step(dt);
          facing.step(dt);
        }
      });
      if (!arrived) break;
    }
    m.inMove = true;
    switch (m.followingType) {
      case FollowType::SmoothFacing:
        if (smoothFacing.add(m, position, head.localRotation)) smoothFacing.step(dt);
        break;
      case FollowType::Facing: {
        // Facing the target already and heading on straight (as most of the way): only the
        // position changes, which is quicker done at once than in lanes.
        const V3<float> towards = turn::of(m.targetPosition - position);
        if (squaredLength(towards) > 1e-12f &&
            mover::keepsLook(towards, turn::of(m.lookForward_)) &&
            turn::sameRotation(head.localRotation, m.look_))
          m.pose().setPosition(position + m.lookForward_ * (m.movementSpeed * dt));
        else if (facing.add(m, position, head.localRotation))
          facing.step(dt);
        break;
      }
      case FollowType::Simple:
        m.springTowardsTarget(position, dt);
        break;
    }
  }
  // Whatever waits in the lanes is done before the mover that ended the pass gets its frame.
  smoothFacing.step(dt);
  facing.step(dt);
  return i;
}

}  // namespace jr
