// The flying car's drive on its wheels: a speed factor (0 at rest, 1 at top speed) picks the
// gear, sets the revs for the sound, narrows the steering and fades the motor torque. On top,
// the drive side of the two modes: normal, boosted and fly-mode torque levels, and in fly mode
// the wheels drive only on the ground and slowly.
#pragma once

#include <vector>

#include "core/Core.h"

namespace jr {

class Wheel;

class CarController : public SceneScript {
 public:
  /// Fine tuning of grip, gears and smoothing.
  struct Advanced {
    float burnoutSlipEffect = 0.4f;            // grip lost in a full burnout, 0..1
    float burnoutTendency = 0.2f;              // torque fraction above which wheels spin
    float spinoutSlipEffect = 0.5f;            // grip lost in a full spin-out, 0..1
    float sideSlideEffect = 0.5f;              // grip lost in a full side slide, 0..1
    float downForce = 30;                      // N at full curved speed factor
    int numGears = 5;                          // at least 1
    float gearDistributionBias = 0.2f;         // < 0.5 packs the low gears, > 0.5 the high
    float steeringCorrection = 2;              // steering rate factor back to centre
    float oppositeLockSteeringCorrection = 4;  // steering rate factor across centre
    float reversingSpeedFactor = 0.3f;         // top reversing speed / top speed
    float skidGearLockFactor = 0.1f;           // no upshift while the mean skid is above
    float accelChangeSmoothing = 2;            // throttle change per second
    float gearFactorSmoothing = 5;             // gear factor follow rate per second
    float revRangeBoundary = 0.8f;             // revs where the top gear's range starts
    bool operator==(const Advanced&) const = default;
  };

  SoundEmitter skido;                  // not read
  float accl = 35;                     // boosted maxTorque
  float deffault = 35;                 // normal maxTorque
  float acclsp = 60;                   // boosted maxSpeed
  float deffaultsp = 60;               // normal maxSpeed
  float speedo = 0;                    // speed value: 2 × CurrentSpeed, every frame
  float maxSteerAngle = 28;            // degrees, at rest
  float steeringResponseSpeed = 200;   // degrees per second, at rest
  float maxSpeedSteerAngle = 0.23f;    // fraction of maxSteerAngle left at top speed
  float maxSpeedSteerResponse = 0.5f;  // fraction of steeringResponseSpeed left at top speed
  float maxSpeed = 60;                 // top speed of the speed factor; deffaultsp on creation
  float maxTorque = 35;                // N·m at rest; deffault on creation
  float minTorque = 10;                // N·m towards top speed
  float brakePower = 40;               // N·m at full brake
  float adjustCentreOfMass = 0.25f;    // body-space height of the centre of mass
  Advanced advanced;                   // fine tuning
  bool preserveDirectionWhileInAir = false;  // turn towards the velocity with no wheel down
  std::vector<float> gearDistribution;       // speed-factor threshold of each gear, numGears + 1
  std::vector<Wheel*> wheels;                // the wheel scripts below the car, on creation
  float accelBrake = 0;                      // not read
  float smallSpeed = 0;                      // 5 % of the scene's maxSpeed
  float maxReversingSpeed = 0;               // scene's maxSpeed × reversingSpeedFactor
  bool immobilized = false;                  // input ignored
  bool anyOnGround = false;                  // some wheel touched ground in the last wheel pass
  float curvedSpeedFactor = 0;               // 1 − (1 − SpeedFactor)², 0 while reversing
  bool reversing = false;                    // the driver is reversing
  float targetAccelInput = 0;                // not read
  int GearNum = 0;                           // 0 .. numGears − 1
  float CurrentSpeed = 0;                    // m/s along the body's forward axis, signed
  float CurrentSteerAngle = 0;               // degrees
  float AccelInput = 0;                      // smoothed throttle, −1..1
  float BrakeInput = 0;                      // 0..1
  float GearFactor = 0;                      // wheel rpm within the gear's range, smoothed
  float AvgPowerWheelRpmFactor = 0;          // mean rpm / max rpm of the powered wheels; 0 if none
  float AvgSkid = 0;                         // mean skid factor of all wheels; 0 if none
  float RevsFactor = 0;                      // engine revs 0..1, for the sound
  float SpeedFactor = 0;                     // |CurrentSpeed| / top speed, 0..1

  int NumGears() const { return advanced.numGears; }
  float MaxSpeed() const { return maxSpeed; }
  float MaxTorque() const { return maxTorque; }
  float MaxSteerAngle() const { return maxSteerAngle; }
  float BurnoutSlipEffect() const { return advanced.burnoutSlipEffect; }
  float BurnoutTendency() const { return advanced.burnoutTendency; }
  float SpinoutSlipEffect() const { return advanced.spinoutSlipEffect; }
  float SideSlideEffect() const { return advanced.sideSlideEffect; }

  /// One physics step: steer in −1..1 (right positive), pedal in −1..1 (brake or reverse < 0).
  void Move(float steerInput, float accelBrakeInput);
  /// Switches between the normal and the boosted torque and top speed.
  void accelerate();
  /// Drops a raised level back to normal and names the car for drive mode.
  void normal();
  void Immobilize();
  void Reset();

  void onCreate();
  void onEnabled();
  void onFrame();

  static void describe(ClassTable<CarController>& t);

 private:
  void speedValues();
  void revs();
  void downforce();
  void changeGear();
  void gearFactor(float dt);
  void convertInput(float input, float dt);
  void driveWheels(float steer, float dt);
  void turnSteering(float steer, float dt);
  void keepDirectionInAir(float dt);
  void buildGearDistribution();
  void collectWheels(SceneObject parent);
};

template <>
struct FieldCodec<CarController::Advanced> {
  static CarController::Advanced read(const Json& j, FieldReader& r);
  static Json write(const CarController::Advanced& v, FieldReader*);
};

}  // namespace jr
