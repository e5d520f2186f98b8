// The suspension wheel model: per physics step and per wheel a ground cast along the wheel's
// down axis, a spring and damper that push along its up axis, and a tyre that grips along
// its forward and right axes, all solved together with the wheels' spin for one vehicle.
//
// The tyre holds still (a static friction constraint, up to the curve's extremum value)
// while its slip stays within the extremum slip, so a parked car neither creeps on flat
// ground nor on a slope its brakes can hold. Once it slides, the grip follows the friction
// curve at the slip of the last step. Friction force = curve value × stiffness × the
// suspension force. Slips are in m/s (see core/SuspensionWheel.h). The tyre's rows act at
// the wheel's tyre force point (the contact unless set), the suspension and bump stop at the
// contact.
#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "core/Layers.h"

namespace jr {

struct BodyRuntime;
struct WheelRuntime;
class GroundCaster;

class WheelSolver {
 public:
  /// Gauss-Seidel passes over a vehicle's wheels per step; the solve starts from the last
  /// step's impulses, so a resting vehicle stays exactly at rest.
  int iterations = 4;

  /// One step of all wheels of `vehicle` (`dt` seconds). Changes the body's velocities by
  /// the suspension and tyre impulses; gravity and applied forces are Bullet's to add.
  void step(BodyRuntime& vehicle, const GroundCaster& caster, float dt);

 private:
  struct Contact {
    WheelRuntime* wheel = nullptr;
    btRigidBody* ground = nullptr;
    btVector3 r, up, normal, forward, sideways;  // r: contact point from the centre of mass
    btVector3 rTyre;  // where the tyre forces act, from the centre of mass
    btVector3 forwardAngular, sidewaysAngular, normalAngular;  // I⁻¹ (r × axis)
    btVector3 rForward, rSideways, rNormal;                    // r × axis
    btVector3 groundVelocity;
    float forwardMass = 0;   // chassis effective mass at the contact along forward, kg
    float sidewaysMass = 0;  // along sideways
    float normalMass = 0;    // along the normal
    float rimMass = 0;       // wheel inertia ÷ radius², kg
    float radius = 0;
    float rimSpeed = 0;      // m/s, spin × radius
    float forwardLimit = 0;  // N·s of tyre impulse this step
    float sidewaysLimit = 0;
    float brakeLimit = 0;  // N·s at the rim
    float brakeSpeed = 0;  // m/s of rim speed the brake can take away this step
    float invSum = 0;      // 1 / (1 / rimMass + 1 / forwardMass)
    float bumpBias = 0;    // m/s of separation wanted when the travel is used up
    bool bottomed = false;
    float forwardImpulse = 0, sidewaysImpulse = 0, brakeImpulse = 0, bumpImpulse = 0;
  };

  /// A wheel's axes and cast segment for this step.
  struct Probe {
    btVector3 up, straight, right, center, end;
    float radius = 0, travel = 0;
  };

  void placeProbe(const btTransform& objectPose, const WheelRuntime& wheel, Probe& probe) const;
  void castWheel(BodyRuntime& vehicle, WheelRuntime& wheel, const Probe& probe,
                 const GroundCaster& caster, float dt, const btVector3& v, const btVector3& w);
  void solveForward(Contact& c, btVector3& v, btVector3& w, float invMass) const;
  static void spinInAir(WheelRuntime& wheel, float dt);

  std::vector<Contact> contacts_;  // the first contactCount_ are this step's
  size_t contactCount_ = 0;
  std::vector<Probe> probes_;
  std::vector<const btCollisionObject*> nearby_;  // what the vehicle's casts may hit
};

}  // namespace jr
