// The flying car's flight model, active only with the wings open (object named "_FlyCar"):
// thrust along the nose, lift that grows with the square of forward speed and fades towards a
// zero-lift speed, speed-dependent drag, roll, pitch and yaw torques, self-levelling with the
// stick centred, banked turns, and a pull of the velocity towards the nose. A boost jumps the
// engine power up and lets it decay.
#pragma once

#include "core/Core.h"

namespace jr {

class AeroplaneController : public SceneScript {
 public:
  float pitcho = 1;                   // pitchEffect while airborne
  float wait_next_boost = 0;          // not read
  bool boostnow = false;              // a boost is armed
  bool boosting = false;              // a boost is running, power decaying towards accl
  float boostspeed = 10;              // engine power lost per second during a boost
  float boosttime = 0;                // seconds before the boost routine starts the decay
  float boostvalue = 80;              // engine power at the start of a boost
  float accl = 60;                    // engine power a boost settles at
  float deffault = 40;                // normal engine power
  bool iscar = false;                 // car-style: no lift, pitch or yaw; roll turns about up
  bool gas = false;                   // not read
  bool brake = false;                 // not read
  float thr = 0;                      // not read
  float maxEnginePower = 40;          // N at full throttle; deffault before the first frame
  float lift = 0.002f;                // lift coefficient
  float zeroLiftSpeed = 300;          // forward m/s at which lift reaches 0
  float rollEffect = 1;               // roll torque gain
  float pitchEffect = 1;              // pitch torque gain; rewritten every frame
  float yawEffect = 0.2f;             // yaw torque gain
  float bankedTurnEffect = 0.5f;      // yaw torque gain from bank
  float aerodynamicEffect = 0.02f;    // pull of velocity and rotation towards the nose
  float autoTurnPitch = 0.5f;         // nose-up added in banked turns
  float autoRollLevel = 0.2f;         // roll levelling gain
  float autoPitchLevel = 0.2f;        // pitch levelling gain
  float airBrakesEffect = 3;          // drag factor with air brakes
  float throttleChangeSpeed = 0.3f;   // throttle change per second at full input
  float dragIncreaseFactor = 0.001f;  // extra drag per m/s
  float originalDrag = 0;             // the body's drag at start
  float originalAngularDrag = 0;      // the body's angular drag at start
  float aeroFactor = 0;               // squared alignment of velocity with the nose, 0..1
  bool immobilized = false;           // throttle forced back
  float bankedTurnAmount = 0;         // sine of the roll angle

  // Read-only state for effects and instruments.
  float Altitude = 0;      // metres above what lies below, or world y over nothing
  float Throttle = 0;      // 0..1
  bool AirBrakes = false;  // held this step
  float ForwardSpeed = 0;  // m/s along the nose, never negative
  float EnginePower = 0;   // N
  float RollAngle = 0;     // radians
  float PitchAngle = 0;    // radians
  float RollInput = 0;
  float PitchInput = 0;
  float YawInput = 0;
  float ThrottleInput = 0;
  float MaxEnginePower() const { return maxEnginePower; }

  /// One physics step of the model; inputs in −1..1.
  void Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes);
  /// Starts a boost, or ends a running one at normal power.
  void accelerate();
  /// Ends a boost at normal power.
  void normal();
  /// Starts the decay of an armed boost after boosttime seconds.
  TimedRoutine boost();
  void startBoost();
  void accel();
  void deaccel();
  void braking();
  void unbraking();
  void Immobilize();
  void Reset();

  void beforeFirstFrame();
  void onFrame();

  static void describe(ClassTable<AeroplaneController>& t);

 private:
  void measureAngles();
  void autoLevel();
  void engine(float dt);
  void drag(PhysicsBody& body);
  void aerodynamicPull(PhysicsBody& body, float dt);
  void forces(PhysicsBody& body);
  void torques(PhysicsBody& body);
  void altitude();
  void readAxes();

  // The car's placement, read once for the parts of a step.
  Vec3 position_;
  Quat rotation_;
  Vec3 forward_, right_, up_;
};

}  // namespace jr
