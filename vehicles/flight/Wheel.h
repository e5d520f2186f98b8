// One wheel of the flying car, beside its physics wheel: lowers the tyre grip in side slides,
// spin-outs and burnouts, reports rpm, skid and ground contact to the drive controller, spins
// and steers the visible wheel, and leaves smoke and skid trails. Far from the camera the
// visible part runs only on some steps.
#pragma once

#include "core/Core.h"

namespace jr {

class CarController;

class Wheel : public SceneScript {
 public:
  Pose wheelModel;                                // the visible wheel
  ObjectTemplate skidTrailPrefab;                 // skid-mark trail, copied when a trail starts
  static inline Pose skidTrailsDetachedParent{};  // "Skid Trails - Detached", holds ended trails
  float loQualDist = 100;                         // metres from the camera before steps thin out
  bool steerable = false;                         // the controller steers this wheel
  bool powered = false;                           // the controller drives this wheel
  float particleRate = 3;                         // skid amount per smoke particle
  float slideThreshold = 10;                      // gain of the side-slide measure
  float spinAngle = 0;                            // visual spin, degrees
  float particleEmit = 0;                         // skid amount gathered towards a particle
  float sidewaysStiffness = 0;                    // the wheel's sideways stiffness at start
  float forwardStiffness = 0;                     // 5 × its forward stiffness at start
  float spinoutFactor = 0;                        // 0..1
  float sideSlideFactor = 0;                      // 0..1
  float springCompression = 0;                    // 0 extended .. 1 compressed
  ParticleEmitter skidSmokeSystem;                // the first emitter among the children
  PhysicsBody rb;                                 // the car's body
  FrictionCurve sidewaysFriction;                 // working copies; only stiffness changes
  FrictionCurve forwardFriction;
  Pose skidTrail;                   // the trail being laid
  bool leavingSkidTrail = false;    // a trail is being laid
  RayHit hit;                       // last ground probe
  Vec3 relativeVelocity;            // body velocity in the wheel's frame, m/s
  float sideSlideFactorTarget = 0;  // step intermediates, kept between steps
  float spinoutFactorTarget = 0;
  float accelAmount = 0;
  float burnoutFactor = 0;
  float burnoutGrip = 0;
  float spinoutGrip = 0;
  float sideSlideGrip = 0;
  float minGrip = 0;
  float springCompressionGripModifier = 0;
  float burnoutRpm = 0;
  float skidFactorTarget = 0;
  bool ignore = false;              // not read
  Vec3 originalWheelModelPosition;  // the model's local position at start
  float Rpm = 0;                    // reported rpm
  float MaxRpm = 0;                 // rpm at the car's top speed
  float SkidFactor = 0;             // reported skid, 0..1
  bool OnGround = false;            // reported ground contact
  Pose Hub;                         // not set by the wheel
  SuspensionWheel suspension;       // the physics wheel
  CarController* car = nullptr;     // the controller on the parent object
  float suspensionSpringPos = 0;    // offset along the suspension, < 0 extended

  void beforeFirstFrame();
  void onPhysicsStep();

  static void describe(ClassTable<Wheel>& t);

 private:
  void grips(float speedFactor, float dt);
  void skid(float speed, float dt);
  void trails();
  bool thinnedOut();
  void probeGround();
  void placeModel();

  Vec3 at_;    // the wheel's world position this step
  Vec3 down_;  // its down axis in world space this step
};

}  // namespace jr
