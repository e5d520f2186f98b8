// The player's road car: turns driver input into wheel torques, steering and grip on four
// suspension wheels (plus extra rear wheels), and keeps the visible car, its sounds, smoke,
// lights, touch controls and debug panel in step with the physics.
#pragma once

#include <vector>

#include "core/Core.h"

namespace jr {

class CarControllerV2 : public SceneScript {
 public:
  // A fixed underlying type, so that the scene may hold any int (other values drive the front).
  enum WheelType : int { FWD = 0, RWD = 1 };

  // Every field is a plain member so that tests and the runner's trace can reach it; the
  // ones marked "private state" are run-time state that the scene does not set.

  bool mobileController = false;         // touch controls instead of the keyboard
  bool useAccelerometerForSteer = true;  // steer by tilt; forced on at creation
  bool steeringWheelControl = false;     // steer with the on-screen wheel
  Vec3 defBrakePedalPosition;            // private state: brake pedal's start position
  bool demoGUI = false;                  // draw the debug read-out panel
  bool dashBoard = false;                // forced off at creation; no dashboard is drawn
  bool andHandBrake = false;             // private state: second handbrake request
  float gyroTiltMultiplier = 2;          // tilt (g) to steering input
  UiImage gasPedal;                      // "GasPedal"
  UiImage brakePedal;                    // "BrakePedal"
  UiImage leftArrow;                     // "Lefto"
  UiImage rightArrow;                    // "Righto"
  UiImage handBrakeGui;                  // "HandBrake"
  SuspensionWheel Wheel_FL;              // required
  SuspensionWheel Wheel_FR;              // required
  SuspensionWheel Wheel_RL;              // required
  SuspensionWheel Wheel_RR;              // required
  Pose FrontLeftWheelT;                  // required visible meshes
  Pose FrontRightWheelT;
  Pose RearLeftWheelT;
  Pose RearRightWheelT;
  std::vector<SuspensionWheel> ExtraRearWheels;  // unpowered; may be empty
  std::vector<Pose> ExtraRearWheelsT;            // their meshes, same index
  Pose SteeringWheel;                            // optional interior model
  WheelType _wheelTypeChoise = FWD;              // driven axle
  bool rwd = false;                              // private state
  bool fwd = true;                               // private state
  Pose COM;                                      // required: centre-of-mass marker
  int steeringAssistanceDivider = 5;             // divides driftAngle in every steering term
  float driftAngle = 0;              // private state: eased rear-right sideways slip, [-35, 35]
  float stabilizerAssistance = 500;  // private state: yaw-torque gain through a turn
  bool canControl = true;            // engine, input, lights and lean run only while true
  bool canBurnout = true;            // low-speed screech and doubled mesh spin
  bool driftMode = false;            // lowers rear grip while steering
  float gearShiftRate = 10;          // wheel rpm to engine rpm
  int CurrentGear = 0;               // key index of EngineTorqueCurve
  KeyCurve EngineTorqueCurve;        // torque factor over Speed; its keys are the gears
  std::vector<float> GearRatio;      // private state: key values, copied at set-up
  float EngineTorque = 600;          // N·m at a curve value of 1
  float MaxEngineRPM = 6000;
  float MinEngineRPM = 1000;
  float SteerAngle = 20;                    // degrees; adapted to speed every step
  float LowestSpeedSteerAngleAtSpeed = 40;  // private state
  float HighSpeedSteerAngle = 10;           // degrees
  float HighSpeedSteerAngleAtSpeed = 80;    // Speed units
  float Speed = 0;                          // 3 × |velocity|
  float Brake = 200;                        // N·m of full braking
  float handbrakeStiffness = 0.1f;          // sideways stiffness while the handbrake holds
  float maxSpeed = 180;                     // no drive torque above this Speed
  bool useDifferantial = true;              // left/right torque split
  float differantialRatioRight = 0;         // private state, [0, 1]
  float differantialRatioLeft = 0;          // private state, [0, 1]
  float differantialDifference = 0;         // private state, rpm in [-100, 100]
  float RotationValueFL = 0;                // private state: mesh spin, degrees
  float RotationValueFR = 0;                // private state
  float RotationValueRL = 0;                // private state
  float RotationValueRR = 0;                // private state
  std::vector<float> RotationValueExtra;    // private state: one per extra wheel
  float defSteerAngle = 0;                  // private state: the scene's SteerAngle
  float StiffnessRear = 0;                  // private state: reference sideways stiffness
  float StiffnessFront = 0;                 // private state
  bool reversing = false;                   // private state
  bool centerSteer = false;                 // private state, unused
  bool headLightsOn = false;                // private state
  float acceleration = 0;                   // private state: forward m/s² of the last step
  float lastVelocity = 0;                   // private state: forward m/s of the last step
  float gearTimeMultiplier = 0;             // private state
  SceneObject skidAudio;                    // private state: created at set-up
  SoundClip skidClip;                       // looped
  SceneObject crashAudio;                   // private state
  std::vector<SoundClip> crashClips;        // one is picked at random per impact
  SceneObject engineAudio;                  // private state
  SoundClip engineClip;                     // looped
  int collisionForceLimit = 5;              // private state: m/s of impact before a crash
  float EngineRPM = 0;                      // private state
  float motorInput = 0;                     // throttle > 0, brake or reverse < 0
  float steerInput = 0;                     // left < 0 < right
  Texture speedOMeter;                      // dashboard pictures, not drawn
  Texture speedOMeterNeedle;
  Texture kiloMeter;
  Texture kiloMeterNeedle;
  float needleRotation = 0;                 // private state, not updated
  float kMHneedleRotation = 0;              // private state, not updated
  float smoothedNeedleRotation = 0;         // private state, not updated
  Font dashBoardFont;                       // the GUI pass's font
  float guiWidth = 0;                       // set at set-up from the screen width
  float guiHeight = 0;                      // debug panel's vertical offset, pixels
  ObjectTemplate WheelSlipPrefab;           // optional tyre smoke
  std::vector<SceneObject> WheelParticles;  // private state: 0 FR, 1 FL, 2 RR, 3 RL
  ParticleEmitter normalExhaustGas;         // optional
  ParticleEmitter heavyExhaustGas;          // optional
  FrictionCurve RearLeftFriction;           // private state: working sideways curves
  FrictionCurve RearRightFriction;
  FrictionCurve FrontLeftFriction;
  FrictionCurve FrontRightFriction;
  SceneObject chassis;              // optional leaning body mesh
  float chassisVerticalLean = 3;    // degrees per rad/s of pitch rate
  float chassisHorizontalLean = 3;  // degrees per rad/s of yaw rate
  float horizontalLean = 0;         // private state, degrees
  float verticalLean = 0;           // private state, degrees
  std::vector<LightSource> HeadLights;
  std::vector<LightSource> BrakeLights;
  std::vector<LightSource> ReverseLights;
  float steeringWheelMaximumSteerAngle = 180;  // degrees either way
  float steeringWheelGuiScale = 256;           // pixels; replaced at set-up
  float steeringWheelXOffset = 30;             // pixels from the left edge
  float steeringWheelYOffset = 30;             // pixels from the bottom edge
  Vec2 steeringWheelPivotPos;                  // pivot offset from the picture's centre
  float steeringWheelResetPosSpeed = 200;      // degrees per second back to centre
  Texture steeringWheelTexture;
  float steeringWheelsteerAngle = 0;     // private state: degrees, positive anticlockwise
  bool steeringWheelIsTouching = false;  // private state
  ScreenRect steeringWheelTextureRect;   // private state: GUI coordinates
  Vec2 steeringWheelWheelCenter;         // private state: touch coordinates
  float steeringWheelOldAngle = 0;       // private state
  int touchId = -1;                      // private state: finger on the wheel
  Vec2 touchPos;                         // private state
  SceneObject camo;                      // replaced at set-up by "cam2"

  void onCreate();
  void beforeFirstFrame();
  void onFrame();
  void onPhysicsStep();
  void onGuiPass();
  void onContact(const ContactReport& contact);

  static void describe(ClassTable<CarControllerV2>& t);

 private:
  // Set-up and step driver (CarControllerV2.cpp).
  void findControlImages(bool onlyMissing);
  void checkRequiredReferences();
  void reportMissing(const char* reference, const char* consequence);
  void WheelTypeInit();
  void KeyboardControlling();
  SceneObject modeSwitch();
  /// What the "GUIS" switch asks of the car: its GUI drawn, the chase camera's listener muted,
  /// or neither (a switch at any height but those two, or no switch at all).
  enum class SwitchMode { Neither, DrawGui, MuteListener };
  SwitchMode switchMode();
  float driftSteerTerm() const;

  // Drive train (CarControllerV2Engine.cpp).
  void GearInit();
  void ShiftGears();
  void Engine();
  void Differantial();
  void driveAxle(SuspensionWheel& left, SuspensionWheel& right, float curveValue);

  // Brakes and grip (CarControllerV2Brakes.cpp).
  void SetWheelFrictions();
  void Braking();

  // Visible wheels and chassis (CarControllerV2Wheels.cpp).
  void WheelAlign();
  void Chassis();
  void placeWheelMesh(const SuspensionWheel& wheel, Pose& mesh, float scaleY);
  float spinFactor(bool axleDriven) const;

  // Touch input (CarControllerV2Touch.cpp).
  void MobileGUI();
  void SteeringWheelInit();
  void MobileSteeringInputs();
  void SteeringWheelControlling();
  void controlImages();

  // Sound, smoke, exhaust and lights (CarControllerV2Effects.cpp).
  void SoundsInitialize();
  void SmokeInit();
  void SmokeInstantiateRate();
  void SkidAudio();
  void Lights();
  void engineSound();

  // GUI pass (CarControllerV2Gui.cpp).
  void debugPanel(float screenWidth);
  void wheelRows(const SuspensionWheel& left, const SuspensionWheel& right, float x, float y);

  // What the start-up check found; work that needs a missing reference is skipped.
  bool wheelsReady_ = true;  // body and the four physics wheels
  bool meshesReady_ = true;  // the four wheel meshes
  int extraWheelCount_ = 0;  // extra rear wheels that have a mesh
  bool smokeReady_ = false;  // four smoke copies exist
  SceneObject modeSwitch_;   // "GUIS"
  int carColliderLayer_ = kNoLayer;
  int wheelLayer_ = kNoLayer;
  int roadLayer_ = kNoLayer;
};

}  // namespace jr
