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

void CarControllerV2::describe(ClassTable<CarControllerV2>& t) {
  t.field("mobileController", &CarControllerV2::mobileController)
      .field("useAccelerometerForSteer", &CarControllerV2::useAccelerometerForSteer)
      .field("steeringWheelControl", &CarControllerV2::steeringWheelControl)
      .field("defBrakePedalPosition", &CarControllerV2::defBrakePedalPosition)
      .field("demoGUI", &CarControllerV2::demoGUI)
      .field("dashBoard", &CarControllerV2::dashBoard)
      .field("andHandBrake", &CarControllerV2::andHandBrake)
      .field("gyroTiltMultiplier", &CarControllerV2::gyroTiltMultiplier)
      .field("gasPedal", &CarControllerV2::gasPedal)
      .field("brakePedal", &CarControllerV2::brakePedal)
      .field("leftArrow", &CarControllerV2::leftArrow)
      .field("rightArrow", &CarControllerV2::rightArrow)
      .field("handBrakeGui", &CarControllerV2::handBrakeGui)
      .field("Wheel_FL", &CarControllerV2::Wheel_FL)
      .field("Wheel_FR", &CarControllerV2::Wheel_FR)
      .field("Wheel_RL", &CarControllerV2::Wheel_RL)
      .field("Wheel_RR", &CarControllerV2::Wheel_RR)
      .field("FrontLeftWheelT", &CarControllerV2::FrontLeftWheelT)
      .field("FrontRightWheelT", &CarControllerV2::FrontRightWheelT)
      .field("RearLeftWheelT", &CarControllerV2::RearLeftWheelT)
      .field("RearRightWheelT", &CarControllerV2::RearRightWheelT)
      .field("ExtraRearWheels", &CarControllerV2::ExtraRearWheels)
      .field("ExtraRearWheelsT", &CarControllerV2::ExtraRearWheelsT)
      .field("SteeringWheel", &CarControllerV2::SteeringWheel)
      .field("_wheelTypeChoise", &CarControllerV2::_wheelTypeChoise)
      .field("rwd", &CarControllerV2::rwd)
      .field("fwd", &CarControllerV2::fwd)
      .field("COM", &CarControllerV2::COM)
      .field("steeringAssistanceDivider", &CarControllerV2::steeringAssistanceDivider)
      .field("driftAngle", &CarControllerV2::driftAngle)
      .field("stabilizerAssistance", &CarControllerV2::stabilizerAssistance)
      .field("canControl", &CarControllerV2::canControl)
      .field("canBurnout", &CarControllerV2::canBurnout)
      .field("driftMode", &CarControllerV2::driftMode)
      .field("gearShiftRate", &CarControllerV2::gearShiftRate)
      .field("CurrentGear", &CarControllerV2::CurrentGear)
      .field("EngineTorqueCurve", &CarControllerV2::EngineTorqueCurve)
      .field("GearRatio", &CarControllerV2::GearRatio)
      .field("EngineTorque", &CarControllerV2::EngineTorque)
      .field("MaxEngineRPM", &CarControllerV2::MaxEngineRPM)
      .field("MinEngineRPM", &CarControllerV2::MinEngineRPM)
      .field("SteerAngle", &CarControllerV2::SteerAngle)
      .field("LowestSpeedSteerAngleAtSpeed", &CarControllerV2::LowestSpeedSteerAngleAtSpeed)
      .field("HighSpeedSteerAngle", &CarControllerV2::HighSpeedSteerAngle)
      .field("HighSpeedSteerAngleAtSpeed", &CarControllerV2::HighSpeedSteerAngleAtSpeed)
      .field("Speed", &CarControllerV2::Speed)
      .field("Brake", &CarControllerV2::Brake)
      .field("handbrakeStiffness", &CarControllerV2::handbrakeStiffness)
      .field("maxSpeed", &CarControllerV2::maxSpeed)
      .field("useDifferantial", &CarControllerV2::useDifferantial)
      .field("differantialRatioRight", &CarControllerV2::differantialRatioRight)
      .field("differantialRatioLeft", &CarControllerV2::differantialRatioLeft)
      .field("differantialDifference", &CarControllerV2::differantialDifference)
      .field("RotationValueFL", &CarControllerV2::RotationValueFL)
      .field("RotationValueFR", &CarControllerV2::RotationValueFR)
      .field("RotationValueRL", &CarControllerV2::RotationValueRL)
      .field("RotationValueRR", &CarControllerV2::RotationValueRR)
      .field("RotationValueExtra", &CarControllerV2::RotationValueExtra)
      .field("defSteerAngle", &CarControllerV2::defSteerAngle)
      .field("StiffnessRear", &CarControllerV2::StiffnessRear)
      .field("StiffnessFront", &CarControllerV2::StiffnessFront)
      .field("reversing", &CarControllerV2::reversing)
      .field("centerSteer", &CarControllerV2::centerSteer)
      .field("headLightsOn", &CarControllerV2::headLightsOn)
      .field("acceleration", &CarControllerV2::acceleration)
      .field("lastVelocity", &CarControllerV2::lastVelocity)
      .field("gearTimeMultiplier", &CarControllerV2::gearTimeMultiplier)
      .field("skidAudio", &CarControllerV2::skidAudio)
      .field("skidClip", &CarControllerV2::skidClip)
      .field("crashAudio", &CarControllerV2::crashAudio)
      .field("crashClips", &CarControllerV2::crashClips)
      .field("engineAudio", &CarControllerV2::engineAudio)
      .field("engineClip", &CarControllerV2::engineClip)
      .field("collisionForceLimit", &CarControllerV2::collisionForceLimit)
      .field("EngineRPM", &CarControllerV2::EngineRPM)
      .field("motorInput", &CarControllerV2::motorInput)
      .field("steerInput", &CarControllerV2::steerInput)
      .field("speedOMeter", &CarControllerV2::speedOMeter)
      .field("speedOMeterNeedle", &CarControllerV2::speedOMeterNeedle)
      .field("kiloMeter", &CarControllerV2::kiloMeter)
      .field("kiloMeterNeedle", &CarControllerV2::kiloMeterNeedle)
      .field("needleRotation", &CarControllerV2::needleRotation)
      .field("kMHneedleRotation", &CarControllerV2::kMHneedleRotation)
      .field("smoothedNeedleRotation", &CarControllerV2::smoothedNeedleRotation)
      .field("dashBoardFont", &CarControllerV2::dashBoardFont)
      .field("guiWidth", &CarControllerV2::guiWidth)
      .field("guiHeight", &CarControllerV2::guiHeight)
      .field("WheelSlipPrefab", &CarControllerV2::WheelSlipPrefab)
      .field("WheelParticles", &CarControllerV2::WheelParticles)
      .field("normalExhaustGas", &CarControllerV2::normalExhaustGas)
      .field("heavyExhaustGas", &CarControllerV2::heavyExhaustGas)
      .field("RearLeftFriction", &CarControllerV2::RearLeftFriction)
      .field("RearRightFriction", &CarControllerV2::RearRightFriction)
      .field("FrontLeftFriction", &CarControllerV2::FrontLeftFriction)
      .field("FrontRightFriction", &CarControllerV2::FrontRightFriction)
      .field("chassis", &CarControllerV2::chassis)
      .field("chassisVerticalLean", &CarControllerV2::chassisVerticalLean)
      .field("chassisHorizontalLean", &CarControllerV2::chassisHorizontalLean)
      .field("horizontalLean", &CarControllerV2::horizontalLean)
      .field("verticalLean", &CarControllerV2::verticalLean)
      .field("HeadLights", &CarControllerV2::HeadLights)
      .field("BrakeLights", &CarControllerV2::BrakeLights)
      .field("ReverseLights", &CarControllerV2::ReverseLights)
      .field("steeringWheelMaximumSteerAngle", &CarControllerV2::steeringWheelMaximumSteerAngle)
      .field("steeringWheelGuiScale", &CarControllerV2::steeringWheelGuiScale)
      .field("steeringWheelXOffset", &CarControllerV2::steeringWheelXOffset)
      .field("steeringWheelYOffset", &CarControllerV2::steeringWheelYOffset)
      .field("steeringWheelPivotPos", &CarControllerV2::steeringWheelPivotPos)
      .field("steeringWheelResetPosSpeed", &CarControllerV2::steeringWheelResetPosSpeed)
      .field("steeringWheelTexture", &CarControllerV2::steeringWheelTexture)
      .field("steeringWheelsteerAngle", &CarControllerV2::steeringWheelsteerAngle)
      .field("steeringWheelIsTouching", &CarControllerV2::steeringWheelIsTouching)
      .field("steeringWheelTextureRect", &CarControllerV2::steeringWheelTextureRect)
      .field("steeringWheelWheelCenter", &CarControllerV2::steeringWheelWheelCenter)
      .field("steeringWheelOldAngle", &CarControllerV2::steeringWheelOldAngle)
      .field("touchId", &CarControllerV2::touchId)
      .field("touchPos", &CarControllerV2::touchPos)
      .field("camo", &CarControllerV2::camo);
}

void CarControllerV2::onCreate() {
  findControlImages(false);
  useAccelerometerForSteer = true;
  dashBoard = false;
}

void CarControllerV2::findControlImages(bool onlyMissing) {
  // The named objects' images replace whatever the scene put in these fields.
  auto imageOf = [this, onlyMissing](UiImage& image, std::string_view name) {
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
  checkRequiredReferences();
  carColliderLayer_ = w.layerFromName("CarCollider");
  wheelLayer_ = w.layerFromName("Wheel");
  roadLayer_ = w.layerFromName("Road");

  camo = w.find("cam2");
  SetWheelFrictions();
  SoundsInitialize();
  WheelTypeInit();
  GearInit();
  MobileGUI();
  SteeringWheelInit();
  if (WheelSlipPrefab && wheelsReady_) SmokeInit();
  w.clock().setPhysicsStep(kPhysicsStep);
  PhysicsBody body = object().body();
  if (body) {
    if (COM) body.setCenterOfMass(scaled(COM.localPosition(), pose().localScale()));
    body.setMaxAngularVelocity(kMaxSpinRate);
  }
  guiWidth = static_cast<float>(w.screen().width / 2 - kDebugPanelInset);
  if (mobileController && brakePedal) {
    defBrakePedalPosition = brakePedal.object().pose().position();
  }
}

void CarControllerV2::onFrame() {
  if (switchMode() == SwitchMode::MuteListener && camo) {
    if (SoundListener listener = camo.listener()) listener->enabled = false;
  }
  if (wheelsReady_ && meshesReady_) WheelAlign();
  if (canControl) {
    Lights();
    if (chassis && wheelsReady_) Chassis();
  }
}

void CarControllerV2::onPhysicsStep() {
  if (!wheelsReady_) return;
  ShiftGears();
  SkidAudio();
  Braking();
  Differantial();
  if (WheelSlipPrefab) SmokeInstantiateRate();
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

void CarControllerV2::KeyboardControlling() {
  const Input& input = world().input();
  motorInput = input.axis("Vertical");
  steerInput = input.axis("Horizontal");
  // The drift term steers into a slide even with drift mode off.
  float angle = driftSteerTerm() + steerInput * SteerAngle;
  Wheel_FL.setSteerAngle(angle);
  Wheel_FR.setSteerAngle(angle);
}

SceneObject CarControllerV2::modeSwitch() {
  if (!modeSwitch_) modeSwitch_ = world().find("GUIS");
  return modeSwitch_;
}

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
  return driftAngle / static_cast<float>(steeringAssistanceDivider);
}

void CarControllerV2::reportMissing(const char* reference, const char* consequence) {
  std::string text = "CarControllerV2 on " + object().path() + ": the required reference " +
                     reference + " is missing; " + consequence;
  world().log().error(text);
}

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
  for (const Required& r : wheels) {
    if (r.present) continue;
    wheelsReady_ = false;
    reportMissing(r.name, "the car does not drive");
  }
  const Required meshes[] = {{static_cast<bool>(FrontLeftWheelT), "FrontLeftWheelT"},
                             {static_cast<bool>(FrontRightWheelT), "FrontRightWheelT"},
                             {static_cast<bool>(RearLeftWheelT), "RearLeftWheelT"},
                             {static_cast<bool>(RearRightWheelT), "RearRightWheelT"}};
  for (const Required& r : meshes) {
    if (r.present) continue;
    meshesReady_ = false;
    reportMissing(r.name, "the wheel meshes are not placed");
  }
  if (!COM) reportMissing("COM", "the body keeps its own centre of mass");

  extraWheelCount_ = 0;
  while (extraWheelCount_ < static_cast<int>(ExtraRearWheels.size()) &&
         extraWheelCount_ < static_cast<int>(ExtraRearWheelsT.size()) &&
         ExtraRearWheels[extraWheelCount_] && ExtraRearWheelsT[extraWheelCount_]) {
    ++extraWheelCount_;
  }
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
    std::string which = std::string("scene object \"") + r.name + "\" with an image";
    reportMissing(which.c_str(), "the touch controls are not shown");
  }
  if (!world().find("GUIS")) {
    reportMissing("scene object \"GUIS\"", "the car draws no GUI and never mutes \"cam2\"");
  }
  if (!world().find("cam2")) reportMissing("scene object \"cam2\"", "its listener is never muted");
  if (steeringAssistanceDivider == 0) {
    world().log().error("CarControllerV2 on " + object().path() +
                        ": steeringAssistanceDivider is 0; the drift term is left out of "
                        "the steering");
  }
}

}  // namespace jr
