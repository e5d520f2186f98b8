// The chase camera of flying vehicles: looks far ahead of the target with an up direction that
// follows the target's up with damping, and eases towards a point behind and above it. The
// height shrinks as the target banks away from the camera's up; a line to that point blocked
// for longer than a timeout sends the camera to the blocking point, and otherwise its lag
// behind the point is held to a maximum distance.
#pragma once

#include "core/Core.h"

namespace jr {

class AircraftCamera : public SceneScript {
 public:
  Pose target;                           // the followed aircraft
  float distance = 20;                   // behind the target along its forward axis, metres
  float height = 7;                      // above the target along its up axis when the ups agree
  float rotationDamping = 2;             // rate at which the camera's up follows, 1/s
  float pivotDamping = 2;                // rate at which the camera eases to its point, 1/s
  float fastPivotDampingMultiplyer = 5;  // factor on pivotDamping towards a blocking point
  float maxPositionDiff = 7;             // largest lag behind the point, metres; <= 0: no limit
  float lookAtDistance = 1000;           // how far ahead of the target the camera looks
  float barierTimeout = 0.5f;            // seconds the line must stay blocked before the jump

  /// Puts the camera at once at its point behind and above the target, looking ahead of it
  /// with the target's up, as when a scene hands the camera to another aircraft.
  void placeBehindTarget();

  void afterFrame();

  /// Seconds the line to the camera's point has been blocked without a break.
  float blockedSeconds() const { return hitTime; }

  static void describe(ClassTable<AircraftCamera>& t);

 private:
  /// The nearest obstacle on the line from the target, skipping the target's own colliders
  /// (the line starts inside them) and trigger volumes; its distance from the target or -1.
  float obstacleDistance(Vec3 from, Vec3 direction, float length) const;

  float hitTime = 0;  // seconds the line has been blocked without a break
};

}  // namespace jr
