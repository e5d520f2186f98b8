// Moves its object along a waypoint path: heads for the current waypoint, and once closer
// than the activation distance waits there for the waypoint's delay, calls the operation the
// waypoint names on its own object, and moves on as its loop setting says.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Core.h"
#include "mission/FollowType.h"
#include "mission/LoopType.h"
#include "mission/MoverSteps.h"
#include "mission/UsedAxis.h"
#include "mission/WaypointsHolder.h"

namespace jr {

// What a frame reads comes first, and the class starts a cache line: a mover's frame then
// touches three lines of it.
class alignas(64) WaypointMover : public SceneScript {
 public:
  FollowType followingType = FollowType::Simple;  // how the mover moves
  float damping = 3;                     // turn rate (SmoothFacing) and smoothing (Simple), 1/s
  float movementSpeed = 5;               // m/s (Facing, SmoothFacing); smoothing (Simple)
  float waypointActivationDistance = 1;  // metres: a waypoint closer than this is reached

 private:
  friend struct MoverLanes;
  int currentWaypoint = 0;  // index approached; -1 once the path is finished
  bool inMove = false;      // the mover moved in its last frame
  // kAimed: the first target has been taken from waypoint 0; kSharesObject: another mover
  // moves the same object, so each goes on its own. A pass takes a mover that is just kAimed.
  static constexpr std::uint8_t kAimed = 1, kSharesObject = 2;
  std::uint8_t aim_ = 0;
  double delayTillTime = 0;  // game time until which the mover waits, seconds
  Vec3 targetPosition;       // the point approached
  Vec3 velocity;             // smoothing state of Simple
  mover::SpringTerms springTerms_;
  Quat look_;  // Facing: the last look worked out, and its forward axis
  Vec3 lookForward_;

 public:
  float minspeed = 0, maxspeed = 0;               // not read
  ScriptHandle<WaypointsHolder> waypointsHolder;  // the path
  LoopType loopingType = LoopType::Once;          // what happens past the ends of the path
  bool MoveOnWayImmediately = false;              // not read
  UsedAxis ignorePositionAtAxis;                  // axes on which the mover keeps its coordinate
  int numberOfLoops = 0;                          // runs of the path for SeveralTimes

  /// The mover moved in its last frame.
  bool isMoving() const { return inMove; }
  int waypointIndex() const { return currentWaypoint; }
  Vec3 target() const { return targetPosition; }

  void onFrame();
  /// Movers one after another in the frame list move side by side (mission/MoverLanes.h).
  static size_t onFrameRun(ScriptRun<WaypointMover> run) noexcept;

  static void describe(ClassTable<WaypointMover>& t);

 private:
  /// Aims at the waypoint of `index`; false when it has been destroyed.
  bool aimAt(const WaypointsHolder& path, int index);
  void aimAt(const Waypoint& w);
  void arrive(double now);
  /// arrive() done within a pass, when it calls no operation and warns of nothing; false, with
  /// nothing changed, otherwise. `beforeAiming(next)` runs before the pose of the waypoint
  /// aimed at next is read, so that poses the pass still owes can land first.
  template <class BeforeAiming>
  bool arriveQuietly(double now, BeforeAiming&& beforeAiming);
  /// Steps to the waypoint after the current one as the loop setting says, on a path of `n`.
  void advance(int n);
  /// One step towards the target from `position`, as the follow type says.
  void move(Vec3 position, float dt);
  /// Simple's step: the spring from `position` towards the target.
  void springTowardsTarget(Vec3 position, float dt) {
    if (!(dt > 0 && movementSpeed > 0)) return;  // stands still
    mover::updateSpringTerms(springTerms_, damping, movementSpeed, dt);
    turn::V3<float> moved = turn::of(position), springVelocity = turn::of(velocity);
    mover::springStep(moved, turn::of(targetPosition), springVelocity, springTerms_);
    velocity = turn::toVec3(springVelocity);
    pose().setPosition(turn::toVec3(moved));
  }
  /// The rotation looking along `towards` with world up, reused while the direction holds.
  [[gnu::always_inline]] inline const Quat& lookAlong(Vec3 towards);
  void lookAgain(Vec3 towards);
  /// Marks this mover and any other on its object as sharing it.
  void noteMoversOfTheObject();
  /// Calls the operation of that name, taking nothing, on every script of the own object.
  void callOnOwnScripts(const std::string& operation);

  int direction = 1;   // +1 forward through the list, -1 backward
  int loopNumber = 1;  // runs done so far for SeveralTimes
};

template <class BeforeAiming>
[[gnu::noinline]] bool WaypointMover::arriveQuietly(double now, BeforeAiming&& beforeAiming) {
  const WaypointsHolder* path = waypointsHolder.get();
  const int n = path ? static_cast<int>(path->waypoints.size()) : 0;
  if (currentWaypoint >= n) return false;
  const Waypoint* reached = path->waypoints[static_cast<size_t>(currentWaypoint)].get();
  if (reached && !reached->callFunction.empty()) return false;
  const int wasAt = currentWaypoint, wasGoing = direction, loopsBefore = loopNumber;
  advance(n);
  const Waypoint* next =
      currentWaypoint >= 0 ? path->waypoints[static_cast<size_t>(currentWaypoint)].get() : nullptr;
  if (currentWaypoint >= 0 && !next) {  // a waypoint gone: arrive() warns of it
    currentWaypoint = wasAt;
    direction = wasGoing;
    loopNumber = loopsBefore;
    return false;
  }
  if (reached && reached->delay > 0) delayTillTime = now + reached->delay;
  if (next) {
    beforeAiming(*next);
    aimAt(*next);
  }
  return true;
}

}  // namespace jr
