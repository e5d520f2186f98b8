// The road car's field table, its set-up and the frame and physics-step drivers that run
// every sub-step in a fixed order; also the keyboard input path.
#include "vehicles/car/CarControllerV2.h"

#include <string>

namespace jr {

namespace {
// s: the step length the car's tuning (torques, drags, rates) was made for, about 33 a second.
constexpr float kPhysicsStep = 0.03f;
constexpr float kMaxSpinRate = 5;      // rad/s: a hard knock does not send the car spinning away
constexpr int kDebugPanelInset = 200;  // pixels: the debug panel's offset from the centre
// Heights of the object named "GUIS", the mode switch that the car reads.
constexpr float kGuisDrawsGuiHeight = 0;
constexpr float kGuisMutesListenerHeight = 1;
}  // namespace

// Registers the members under their own names, so the odd spellings are part of the scene data's
// vocabulary and renaming a member changes its key. Tuning values and running state stand side by
// side here. Some entries are overwritten during set-up whatever the scene says, among them camo,
// guiWidth, dashBoard and useAccelerometerForSteer. The readiness flags, layer numbers and the
// cached mode switch are left out of the table.
void CarControllerV2::describe(ClassTable<CarControllerV2>& t) {
  t.field(JR_MEMBER(mobileController))
      .field(JR_MEMBER(useAccelerometerForSteer))
      .field(JR_MEMBER(steeringWheelControl))
      .field(JR_MEMBER(defBrakePedalPosition))
      .field(JR_MEMBER(demoGUI))
      .field(JR_MEMBER(dashBoard))
      .field(JR_MEMBER(andHandBrake))
      .field(JR_MEMBER(gyroTiltMultiplier))
      .field(JR_MEMBER(gasPedal))
      .field(JR_MEMBER(brakePedal))
      .field(JR_MEMBER(leftArrow))
      .field(JR_MEMBER(rightArrow))
      .field(JR_MEMBER(handBrakeGui))
      .field(JR_MEMBER(Wheel_FL))
      .field(JR_MEMBER(Wheel_FR))
      .field(JR_MEMBER(Wheel_RL))
      .field(JR_MEMBER(Wheel_RR))
      .field(JR_MEMBER(FrontLeftWheelT))
      .field(JR_MEMBER(FrontRightWheelT))
      .field(JR_MEMBER(RearLeftWheelT))
      .field(JR_MEMBER(RearRightWheelT))
      .field(JR_MEMBER(ExtraRearWheels))
      .field(JR_MEMBER(ExtraRearWheelsT))
      .field(JR_MEMBER(SteeringWheel))
      .field(JR_MEMBER(_wheelTypeChoise))
      .field(JR_MEMBER(rwd))
      .field(JR_MEMBER(fwd))
      .field(JR_MEMBER(COM))
      .field(JR_MEMBER(steeringAssistanceDivider))
      .field(JR_MEMBER(driftAngle))
      .field(JR_MEMBER(stabilizerAssistance))
      .field(JR_MEMBER(canControl))
      .field(JR_MEMBER(canBurnout))
      .field(JR_MEMBER(driftMode))
      .field(JR_MEMBER(gearShiftRate))
      .field(JR_MEMBER(CurrentGear))
      .field(JR_MEMBER(EngineTorqueCurve))
      .field(JR_MEMBER(GearRatio))
      .field(JR_MEMBER(EngineTorque))
      .field(JR_MEMBER(MaxEngineRPM))
      .field(JR_MEMBER(MinEngineRPM))
      .field(JR_MEMBER(SteerAngle))
      .field(JR_MEMBER(LowestSpeedSteerAngleAtSpeed))
      .field(JR_MEMBER(HighSpeedSteerAngle))
      .field(JR_MEMBER(HighSpeedSteerAngleAtSpeed))
      .field(JR_MEMBER(Speed))
      .field(JR_MEMBER(Brake))
      .field(JR_MEMBER(handbrakeStiffness))
      .field(JR_MEMBER(maxSpeed))
      .field(JR_MEMBER(useDifferantial))
      .field(JR_MEMBER(differantialRatioRight))
      .field(JR_MEMBER(differantialRatioLeft))
      .field(JR_MEMBER(differantialDifference))
      .field(JR_MEMBER(RotationValueFL))
      .field(JR_MEMBER(RotationValueFR))
      .field(JR_MEMBER(RotationValueRL))
      .field(JR_MEMBER(RotationValueRR))
      .field(JR_MEMBER(RotationValueExtra))
      .field(JR_MEMBER(defSteerAngle))
      .field(JR_MEMBER(StiffnessRear))
      .field(JR_MEMBER(StiffnessFront))
      .field(JR_MEMBER(reversing))
      .field(JR_MEMBER(centerSteer))
      .field(JR_MEMBER(headLightsOn))
      .field(JR_MEMBER(acceleration))
      .field(JR_MEMBER(lastVelocity))
      .field(JR_MEMBER(gearTimeMultiplier))
      .field(JR_MEMBER(skidAudio))
      .field(JR_MEMBER(skidClip))
      .field(JR_MEMBER(crashAudio))
      .field(JR_MEMBER(crashClips))
      .field(JR_MEMBER(engineAudio))
      .field(JR_MEMBER(engineClip))
      .field(JR_MEMBER(collisionForceLimit))
      .field(JR_MEMBER(EngineRPM))
      .field(JR_MEMBER(motorInput))
      .field(JR_MEMBER(steerInput))
      .field(JR_MEMBER(speedOMeter))
      .field(JR_MEMBER(speedOMeterNeedle))
      .field(JR_MEMBER(kiloMeter))
      .field(JR_MEMBER(kiloMeterNeedle))
      .field(JR_MEMBER(needleRotation))
      .field(JR_MEMBER(kMHneedleRotation))
      .field(JR_MEMBER(smoothedNeedleRotation))
      .field(JR_MEMBER(dashBoardFont))
      .field(JR_MEMBER(guiWidth))
      .field(JR_MEMBER(guiHeight))
      .field(JR_MEMBER(WheelSlipPrefab))
      .field(JR_MEMBER(WheelParticles))
      .field(JR_MEMBER(normalExhaustGas))
      .field(JR_MEMBER(heavyExhaustGas))
      .field(JR_MEMBER(RearLeftFriction))
      .field(JR_MEMBER(RearRightFriction))
      .field(JR_MEMBER(FrontLeftFriction))
      .field(JR_MEMBER(FrontRightFriction))
      .field(JR_MEMBER(chassis))
      .field(JR_MEMBER(chassisVerticalLean))
      .field(JR_MEMBER(chassisHorizontalLean))
      .field(JR_MEMBER(horizontalLean))
      .field(JR_MEMBER(verticalLean))
      .field(JR_MEMBER(HeadLights))
      .field(JR_MEMBER(BrakeLights))
      .field(JR_MEMBER(ReverseLights))
      .field(JR_MEMBER(steeringWheelMaximumSteerAngle))
      .field(JR_MEMBER(steeringWheelGuiScale))
      .field(JR_MEMBER(steeringWheelXOffset))
      .field(JR_MEMBER(steeringWheelYOffset))
      .field(JR_MEMBER(steeringWheelPivotPos))
      .field(JR_MEMBER(steeringWheelResetPosSpeed))
      .field(JR_MEMBER(steeringWheelTexture))
      .field(JR_MEMBER(steeringWheelsteerAngle))
      .field(JR_MEMBER(steeringWheelIsTouching))
      .field(JR_MEMBER(steeringWheelTextureRect))
      .field(JR_MEMBER(steeringWheelWheelCenter))
      .field(JR_MEMBER(steeringWheelOldAngle))
      .field(JR_MEMBER(touchId))
      .field(JR_MEMBER(touchPos))
      .field(JR_MEMBER(camo));
}

// The two flags are forced here, so values given in the scene for them have no effect.
void CarControllerV2::onCreate() {
  findControlImages(false);
  useAccelerometerForSteer = true;
  dashBoard = false;
}

// Runs twice: at creation it overrides the scene's images, and before the first frame it fills
// only the gaps. A name that is not found leaves its field as it was, so an image assigned in the
// scene serves as the fallback.
void CarControllerV2::findControlImages(bool onlyMissing) {
  // The named objects' images replace whatever the scene put in these fields.
  auto imageOf = [this, onlyMissing](UiImage& image, std::string_view name) {
    // Keeps the second pass from replacing images that are already in place.
    if (onlyMissing && image) return;
    if (SceneObject found = world().find(name)) image = found.image();
  };
  imageOf(gasPedal, "GasPedal");
  imageOf(brakePedal, "BrakePedal");
  imageOf(leftArrow, "Lefto");
  imageOf(rightArrow, "Righto");
  imageOf(handBrakeGui, "HandBrake");
}

void CarControllerV2::beforeFirstFrame() {
  World& w = world();
  // Objects later in the scene file than the car may not have existed at its creation.
  findControlImages(true);
  // Comes after the last image lookup, so that only controls still absent are reported, and before
  // the steps that depend on the readiness flags, such as the smoke set-up below.
  checkRequiredReferences();
  carColliderLayer_ = w.layerFromName("CarCollider");
  wheelLayer_ = w.layerFromName("Wheel");
  roadLayer_ = w.layerFromName("Road");

  // Replaces any value from the scene. It is empty when there is no such object, which is why
  // onFrame tests it before use.
  camo = w.find("cam2");
  SetWheelFrictions();
  SoundsInitialize();
  WheelTypeInit();
  GearInit();
  MobileGUI();
  SteeringWheelInit();
  if (WheelSlipPrefab && wheelsReady_) SmokeInit();
  // The clock belongs to the world, so this step length applies to everything simulated in it and
  // not just to the car.
  w.clock().setPhysicsStep(kPhysicsStep);
  PhysicsBody body = object().body();
  if (body) {
    // The marker's local position does not include the car's own scale, so it is applied here: a
    // marker at (0, -0.5, 0) on a car scaled by 2 gives a centre at (0, -1, 0). Without a marker
    // the body keeps its own centre.
    if (COM) body.setCenterOfMass(scaled(COM.localPosition(), pose().localScale()));
    body.setMaxAngularVelocity(kMaxSpinRate);
  }
  // A screen 1280 pixels wide gives 440; one narrower than 400 gives a negative value.
  guiWidth = static_cast<float>(w.screen().width / 2 - kDebugPanelInset);
  if (mobileController && brakePedal) {
    // Records where the pedal stands at the start, as a world position. Without touch controls or
    // a pedal image the field keeps its earlier value.
    defBrakePedalPosition = brakePedal.object().pose().position();
  }
}

// Muting is decided first and does not depend on canControl. This method only switches the
// listener off; moving the mode switch away again does not switch it back on here.
void CarControllerV2::onFrame() {
  if (switchMode() == SwitchMode::MuteListener && camo) {
    if (SoundListener listener = camo.listener()) listener->enabled = false;
  }
  // Needs the wheels and their meshes alike, so one missing reference in either group stops the
  // placing of all of them. It stands outside the canControl test, so a car nobody is driving
  // still has its wheels placed.
  if (wheelsReady_ && meshesReady_) WheelAlign();
  if (canControl) {
    Lights();
    if (chassis && wheelsReady_) Chassis();
  }
}

// Drives one physics step in a fixed order. Gears, skid sound, brakes and differential run whether
// or not the car is under control; the engine and the reading of input run only when it is.
void CarControllerV2::onPhysicsStep() {
  // One missing wheel or a missing body ends the step here, before a sub-step can use the empty
  // reference.
  if (!wheelsReady_) return;
  ShiftGears();
  SkidAudio();
  Braking();
  Differantial();
  if (WheelSlipPrefab) SmokeInstantiateRate();
  // Leaving here also skips the input, so motorInput and steerInput are not refreshed while
  // control is off.
  if (!canControl) return;
  Engine();
  // Input is read last: this step's torques act on the previous step's input.
  if (!mobileController) {
    KeyboardControlling();
  } else {
    MobileSteeringInputs();
    if (steeringWheelControl) SteeringWheelControlling();
  }
}

// Turns the axle choice into the two drive flags, exactly one of which is true after either
// choice. Flags set in the scene therefore count only when the choice is neither of the two.
void CarControllerV2::WheelTypeInit() {
  // Values other than the two axles leave the flags as they are (front drive by default).
  if (_wheelTypeChoise == FWD) {
    fwd = true;
    rwd = false;
  } else if (_wheelTypeChoise == RWD) {
    fwd = false;
    rwd = true;
  }
}

// Reads both axes and steers the front wheels at once, while the motor input waits for the engine
// in the next step. It uses the wheels without testing them and relies on onPhysicsStep having
// returned early when one is missing.
void CarControllerV2::KeyboardControlling() {
  const Input& input = world().input();
  motorInput = input.axis("Vertical");
  steerInput = input.axis("Horizontal");
  // The drift term steers into a slide even with drift mode off.
  float angle = driftSteerTerm() + steerInput * SteerAngle;
  Wheel_FL.setSteerAngle(angle);
  Wheel_FR.setSteerAngle(angle);
}

// Looks the object up by name once and keeps it. An empty result is not remembered as final: the
// search is repeated on each call until the object exists.
SceneObject CarControllerV2::modeSwitch() {
  if (!modeSwitch_) modeSwitch_ = world().find("GUIS");
  return modeSwitch_;
}

// The height is read anew on every call, so moving the object changes the mode at the next query.
// It is a world height, so the offset of a parent counts too. A scene without the object gets
// neither mode.
CarControllerV2::SwitchMode CarControllerV2::switchMode() {
  SceneObject guis = modeSwitch();
  if (!guis) return SwitchMode::Neither;
  // The switch is set to these heights, never computed, so they are matched exactly: one part
  // way between (0.5, or a switch being moved) asks for neither.
  const float height = guis.pose().position().y;
  if (height == kGuisMutesListenerHeight) return SwitchMode::MuteListener;
  if (height == kGuisDrawsGuiHeight) return SwitchMode::DrawGui;
  return SwitchMode::Neither;
}

float CarControllerV2::driftSteerTerm() const {
  // A zero divider is reported at set-up; the drift term is then left out.
  if (steeringAssistanceDivider == 0) return 0;
  // A larger divider weakens the assistance: a drift angle of 12 gives 1.5 with a divider of 8 and
  // 3 with a divider of 4.
  return driftAngle / static_cast<float>(steeringAssistanceDivider);
}

// Only logs and returns; switching a feature off is left to the caller. The consequence text has
// to match what the rest of the class does without the reference.
void CarControllerV2::reportMissing(const char* reference, const char* consequence) {
  std::string text = "CarControllerV2 on " + object().path() + ": the required reference " +
                     reference + " is missing; " + consequence;
  world().log().error(text);
}

// Checks once, before the first frame, what the car needs, and logs one error for each thing
// missing. Absent wheels, body or meshes also clear a readiness flag that the frame and physics
// drivers test; the other findings are only reported. The flags are never set to true here, so
// they must already be true on entry.
void CarControllerV2::checkRequiredReferences() {
  struct Required {
    bool present;
    const char* name;
  };
  const Required wheels[] = {{static_cast<bool>(object().body()), "PhysicsBody (on the car)"},
                             {static_cast<bool>(Wheel_FL), "Wheel_FL"},
                             {static_cast<bool>(Wheel_FR), "Wheel_FR"},
                             {static_cast<bool>(Wheel_RL), "Wheel_RL"},
                             {static_cast<bool>(Wheel_RR), "Wheel_RR"}};
  // Does not stop at the first gap, so a single run of the scene names every missing reference.
  for (const Required& r : wheels) {
    if (r.present) continue;
    wheelsReady_ = false;
    reportMissing(r.name, "the car does not drive");
  }
  const Required meshes[] = {{static_cast<bool>(FrontLeftWheelT), "FrontLeftWheelT"},
                             {static_cast<bool>(FrontRightWheelT), "FrontRightWheelT"},
                             {static_cast<bool>(RearLeftWheelT), "RearLeftWheelT"},
                             {static_cast<bool>(RearRightWheelT), "RearRightWheelT"}};
  // Kept apart from the wheels: a car without its meshes still drives, but its wheels are not
  // placed on screen.
  for (const Required& r : meshes) {
    if (r.present) continue;
    meshesReady_ = false;
    reportMissing(r.name, "the wheel meshes are not placed");
  }
  if (!COM) reportMissing("COM", "the body keeps its own centre of mass");

  // Counts the extra wheels that can be used, from the front of the list up to the first one
  // lacking a wheel or a mesh. With three wheels and an empty second mesh the count is 1, and the
  // complete third pair is left out as well. Both sizes are tested before either list is indexed.
  extraWheelCount_ = 0;
  while (extraWheelCount_ < static_cast<int>(ExtraRearWheels.size()) &&
         extraWheelCount_ < static_cast<int>(ExtraRearWheelsT.size()) &&
         ExtraRearWheels[extraWheelCount_] && ExtraRearWheelsT[extraWheelCount_]) {
    ++extraWheelCount_;
  }
  // Measured against the wheel list only, so surplus meshes raise no error. Three wheels with two
  // meshes give a count of 2 and a report naming index 2.
  if (extraWheelCount_ < static_cast<int>(ExtraRearWheels.size())) {
    std::string which = "ExtraRearWheels[" + std::to_string(extraWheelCount_) + "] or its mesh";
    reportMissing(which.c_str(), "that extra wheel and the ones after it are not placed");
  }

  const Required controls[] = {{static_cast<bool>(gasPedal), "GasPedal"},
                               {static_cast<bool>(brakePedal), "BrakePedal"},
                               {static_cast<bool>(leftArrow), "Lefto"},
                               {static_cast<bool>(rightArrow), "Righto"},
                               {static_cast<bool>(handBrakeGui), "HandBrake"}};
  for (const Required& r : controls) {
    if (r.present) continue;
    // Held in a local string because the report takes a plain character pointer, which must stay
    // valid during the call.
    std::string which = std::string("scene object \"") + r.name + "\" with an image";
    reportMissing(which.c_str(), "the touch controls are not shown");
  }
  // The finding is not stored: modeSwitch searches again later, so an object that appears after
  // this point is still picked up.
  if (!world().find("GUIS")) {
    reportMissing("scene object \"GUIS\"", "the car draws no GUI and never mutes \"cam2\"");
  }
  if (!world().find("cam2")) reportMissing("scene object \"cam2\"", "its listener is never muted");
  // Logged directly, since this is a bad value and not an absent reference. driftSteerTerm tests
  // for the same zero and returns 0 in place of dividing.
  if (steeringAssistanceDivider == 0) {
    world().log().error("CarControllerV2 on " + object().path() +
                        ": steeringAssistanceDivider is 0; the drift term is left out of "
                        "the steering");
  }
}

}  // namespace jr
