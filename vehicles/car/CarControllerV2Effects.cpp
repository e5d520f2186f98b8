// The road car's effects: engine, skid and crash sound on emitters the car makes for itself,
// tyre smoke on the four main wheels, the two exhausts and the head, brake and reverse lights.
#include <cmath>

#include "vehicles/car/CarControllerV2.h"

namespace jr {

namespace {

constexpr const char* kSmokeCopyName = "WheelSlip(Clone)";

// Speeds are the car's readout (`Speed`, about km/h); slips are the wheel's ground-hit slips.
constexpr float kEngineSoundNear = 5;  // m: the engine is heard at full volume this close
constexpr float kLoudSoundNear = 10;   // m: the same for the skid and the crash, which carry
constexpr float kSoundFollowRate = 5;  // 1/s: how fast volume and pitch follow their targets
constexpr float kIdleVolume = 0.25f;   // the engine never falls quieter than a quarter
constexpr float kLowestPitch = 1;      // the engine's pitch range: idle to twice as high
constexpr float kHighestPitch = 2;
constexpr float kThrottlePitch = 2;       // pitch per unit of throttle while not yet rolling
constexpr float kBurnoutBelowSpeed = 40;  // full throttle below this screeches
constexpr float kRpmPitchAboveSpeed = 5;  // above this the pitch follows the engine speed
// Two thirds of the idle speed come off the engine speed, so the pitch at idle sits a little
// above its lowest.
constexpr float kIdleRpmDivisor = -1.5f;
constexpr float kSkidSidewaysSlip = 5;  // the front-right tyre squeals above these slips
constexpr float kSkidForwardSlip = 7;
constexpr float kSlipPerSkidVolume = 10;  // slip that makes the squeal one unit louder
constexpr float kFastCornerSpeed = 40;    // above it the front tyres slide more before smoking
constexpr float kFrontSmokeSlipFast = 15;
constexpr float kSmokeSidewaysSlip = 5;
constexpr float kFrontSmokeForwardSlip = 7;
constexpr float kRearSmokeForwardSlip = 6;      // the driven rear spins up sooner
constexpr float kNormalExhaustBelowSpeed = 20;  // the light exhaust puffs at low speed
constexpr float kHeavyExhaustBelowSpeed = 10;   // and the heavy one pulling away
constexpr float kCrashPitchLow = 1;             // crashes vary a little in pitch
constexpr float kCrashPitchHigh = 1.2f;

WheelGroundHit groundHitOf(const SuspensionWheel& wheel) {
  WheelGroundHit hit;
  if (!wheel.groundHit(hit)) hit = WheelGroundHit{};  // in the air: no slip
  return hit;
}

void stopEmitter(const ParticleEmitter& emitter) {
  if (emitter) emitter->stop();
}

void runEmitter(const ParticleEmitter& emitter, bool on) {
  if (on) {
    emitter->play();
  } else {
    emitter->stop();
  }
}

}  // namespace

void CarControllerV2::SoundsInitialize() {
  World& w = world();
  crashAudio = w.createObject("CrashSound");
  skidAudio = w.createObject("SkidSound");
  engineAudio = w.createObject("EngineSound");
  auto emitterOn = [this](SceneObject& holder, float minDistance) {
    holder.pose().setPositionAndRotation(pose().position(), pose().rotation());
    holder.setParent(object(), true);
    SoundEmitter emitter = holder.addSound();
    emitter->minDistance = minDistance;
    return emitter;
  };
  // Engine and skid loops play from the start, silent until the car makes them heard.
  SoundEmitter engine = emitterOn(engineAudio, kEngineSoundNear);
  engine->setVolume(0);
  engine->clip = engineClip;
  engine->loop = true;
  engine->play();
  SoundEmitter skid = emitterOn(skidAudio, kLoudSoundNear);
  skid->setVolume(0);
  skid->clip = skidClip;
  skid->loop = true;
  skid->play();
  emitterOn(crashAudio, kLoudSoundNear);
}

void CarControllerV2::engineSound() {
  SoundEmitter engine = engineAudio.sound();
  SoundEmitter skid = skidAudio.sound();
  if (!engine || !skid) return;
  const float rate = world().clock().frameTime() * kSoundFollowRate;
  engine->setVolume(Lerp(engine->volume(), Clamp(motorInput, kIdleVolume, 1.0f), rate));
  if (Speed < kBurnoutBelowSpeed && !reversing && canBurnout) {
    // Full throttle at low speed screeches.
    engine->pitch =
        Lerp(engine->pitch, Clamp(motorInput * kThrottlePitch, kLowestPitch, kHighestPitch), rate);
    skid->setVolume(Lerp(skid->volume(), Clamp(motorInput, 0.0f, 1.0f), rate));
    return;
  }
  float target =
      Speed > kRpmPitchAboveSpeed
          ? Lerp(kLowestPitch, kHighestPitch,
                 (EngineRPM + MinEngineRPM / kIdleRpmDivisor) / (MinEngineRPM + MaxEngineRPM))
          : Clamp(motorInput * kThrottlePitch, kLowestPitch, kHighestPitch);
  engine->pitch = Lerp(engine->pitch, target, rate);
}

void CarControllerV2::SkidAudio() {
  SoundEmitter skid = skidAudio.sound();
  if (!skid) return;
  WheelGroundHit hit = groundHitOf(Wheel_FR);
  float sideways = std::fabs(hit.sidewaysSlip);
  float forward = std::fabs(hit.forwardSlip);
  if (sideways > kSkidSidewaysSlip || forward > kSkidForwardSlip) {
    skid->setVolume(sideways / kSlipPerSkidVolume + forward / kSlipPerSkidVolume);
  } else {
    skid->setVolume(skid->volume() - world().clock().frameTime());  // fades in about a second
  }
}

void CarControllerV2::SmokeInit() {
  World& w = world();
  SuspensionWheel* wheels[4] = {&Wheel_FR, &Wheel_FL, &Wheel_RR, &Wheel_RL};
  const Quat rotation = pose().rotation();
  // This car's own copies come first, so that a second car in the scene never takes them.
  WheelParticles.clear();
  for (SuspensionWheel* wheel : wheels) {
    SceneObject copy = w.instantiate(WheelSlipPrefab, wheel->object().pose().position(), rotation);
    if (copy) WheelParticles.push_back(copy);
  }
  for (const SceneObject& other : w.findAll(kSmokeCopyName)) {
    bool own = false;
    for (const SceneObject& mine : WheelParticles) own = own || mine == other;
    if (!own) WheelParticles.push_back(other);
  }
  if (WheelParticles.size() < 4) {
    w.log().error("CarControllerV2 on " + object().path() +
                  ": WheelSlipPrefab gave fewer than four copies; the tyres do not smoke");
    return;
  }
  for (int i = 0; i < 4; ++i) {
    SceneObject wheelObject = wheels[i]->object();
    WheelParticles[i].pose().setPosition(wheelObject.pose().position());
    WheelParticles[i].setParent(wheelObject, true);
  }
  smokeReady_ = true;
}

void CarControllerV2::SmokeInstantiateRate() {
  if (smokeReady_ && !WheelParticles.empty()) {
    auto smoke = [this](const SuspensionWheel& wheel, int entry, float sidewaysLimit,
                        float forwardLimit) {
      ParticleEmitter emitter = WheelParticles[entry].particles();
      if (!emitter) return;
      WheelGroundHit hit = groundHitOf(wheel);
      runEmitter(emitter, std::fabs(hit.sidewaysSlip) > sidewaysLimit ||
                              std::fabs(hit.forwardSlip) > forwardLimit);
    };
    // Front tyres slide more in fast corners before it shows.
    float frontLimit = Speed > kFastCornerSpeed ? kFrontSmokeSlipFast : kSmokeSidewaysSlip;
    smoke(Wheel_FR, 0, frontLimit, kFrontSmokeForwardSlip);
    smoke(Wheel_FL, 1, frontLimit, kFrontSmokeForwardSlip);
    smoke(Wheel_RR, 2, kSmokeSidewaysSlip, kRearSmokeForwardSlip);
    smoke(Wheel_RL, 3, kSmokeSidewaysSlip, kRearSmokeForwardSlip);
  }
  if (normalExhaustGas && canControl)
    runEmitter(normalExhaustGas, Speed < kNormalExhaustBelowSpeed);
  if (heavyExhaustGas) {
    if (!canControl) {
      stopEmitter(normalExhaustGas);
      stopEmitter(heavyExhaustGas);
      return;
    }
    runEmitter(heavyExhaustGas, Speed < kHeavyExhaustBelowSpeed && motorInput > 0);
  }
  if (!canControl) {
    stopEmitter(normalExhaustGas);
    stopEmitter(heavyExhaustGas);
  }
}

void CarControllerV2::Lights() {
  if (world().input().keyDown("l")) headLightsOn = !headLightsOn;
  // Brake and reverse lights stay dark while the car is driven.
  for (const LightSource& light : BrakeLights) {
    if (light) light->intensity = 0;
  }
  for (const LightSource& light : HeadLights) {
    if (light) light->enabled = headLightsOn;
  }
  for (const LightSource& light : ReverseLights) {
    if (light) light->intensity = 0;
  }
}

void CarControllerV2::onContact(const ContactReport& contact) {
  if (contact.points.empty() ||
      contact.relativeVelocity.length() <= static_cast<float>(collisionForceLimit) ||
      crashClips.empty()) {
    return;
  }
  // The wheels' own bumps and the road are silent.
  SceneObject own = contact.points.front().ownCollider.object();
  if (own && own.layer() == wheelLayer_) return;
  SceneObject other(contact.otherObject);
  if (other && other.layer() == roadLayer_) return;
  SoundEmitter crash = crashAudio.sound();
  if (!crash) return;
  Random& random = world().random();
  crash->clip = crashClips[random.range(0, static_cast<int>(crashClips.size()))];
  crash->pitch = random.range(kCrashPitchLow, kCrashPitchHigh);
  crash->play();
}

}  // namespace jr
