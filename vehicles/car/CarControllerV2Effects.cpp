// The road car's effects: engine, skid and crash sound on emitters the car makes for itself,
// tyre smoke on the four main wheels, the two exhausts and the head, brake and reverse lights.
#include <cmath>

#include "vehicles/car/CarControllerV2.h"

namespace jr {

namespace {

constexpr const char* kSmokeCopyName = "WheelSlip(Clone)";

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
  SoundEmitter engine = emitterOn(engineAudio, 5);
  engine->setVolume(0);
  engine->clip = engineClip;
  engine->loop = true;
  engine->play();
  SoundEmitter skid = emitterOn(skidAudio, 10);
  skid->setVolume(0);
  skid->clip = skidClip;
  skid->loop = true;
  skid->play();
  emitterOn(crashAudio, 10);
}

void CarControllerV2::engineSound() {
  SoundEmitter engine = engineAudio.sound();
  SoundEmitter skid = skidAudio.sound();
  if (!engine || !skid) return;
  const float rate = world().clock().frameTime() * 5;
  engine->setVolume(Lerp(engine->volume(), Clamp(motorInput, 0.25f, 1.0f), rate));  // idles at 1/4
  if (Speed < 40 && !reversing && canBurnout) {
    // Full throttle at low speed screeches.
    engine->pitch = Lerp(engine->pitch, Clamp(motorInput * 2, 1.0f, 2.0f), rate);
    skid->setVolume(Lerp(skid->volume(), Clamp(motorInput, 0.0f, 1.0f), rate));
    return;
  }
  float target =
      Speed > 5
          ? Lerp(1.0f, 2.0f, (EngineRPM + MinEngineRPM / -1.5f) / (MinEngineRPM + MaxEngineRPM))
          : Clamp(motorInput * 2, 1.0f, 2.0f);
  engine->pitch = Lerp(engine->pitch, target, rate);
}

void CarControllerV2::SkidAudio() {
  SoundEmitter skid = skidAudio.sound();
  if (!skid) return;
  WheelGroundHit hit = groundHitOf(Wheel_FR);
  float sideways = std::fabs(hit.sidewaysSlip);
  float forward = std::fabs(hit.forwardSlip);
  if (sideways > 5 || forward > 7) {
    skid->setVolume(sideways / 10 + forward / 10);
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
    float frontLimit = Speed > 40 ? 15.0f : 5.0f;
    smoke(Wheel_FR, 0, frontLimit, 7);
    smoke(Wheel_FL, 1, frontLimit, 7);
    smoke(Wheel_RR, 2, 5, 6);
    smoke(Wheel_RL, 3, 5, 6);
  }
  if (normalExhaustGas && canControl) runEmitter(normalExhaustGas, Speed < 20);
  if (heavyExhaustGas) {
    if (!canControl) {
      stopEmitter(normalExhaustGas);
      stopEmitter(heavyExhaustGas);
      return;
    }
    runEmitter(heavyExhaustGas, Speed < 10 && motorInput > 0);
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
  crash->pitch = random.range(1.0f, 1.2f);
  crash->play();
}

}  // namespace jr
