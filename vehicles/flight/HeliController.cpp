// The helicopter's field table, its buttons, set-up, and the physics-step and frame drivers.
#include "vehicles/flight/HeliController.h"

#include <charconv>
#include <cmath>

namespace jr {

namespace {

// Reads a button's or message's number; false for text that is not one.
bool parseNumber(const std::string& text, float& value) {
  // The whole text must be a number: "0.5" passes, while "0.5x" stops at the x, short of the end,
  // and fails, as does empty text. A failed parse may already have written to value, so callers
  // must test the result first.
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end;
}

}  // namespace

void HeliController::describe(ClassTable<HeliController>& t) {
  t.field(JR_MEMBER(gare))
      .field(JR_MEMBER(torial))
      .field(JR_MEMBER(st1))
      .field(JR_MEMBER(st2))
      .field(JR_MEMBER(xangle))
      .field(JR_MEMBER(maxangle))
      .field(JR_MEMBER(yangle))
      .field(JR_MEMBER(speedangle))
      .field(JR_MEMBER(speedangle2))
      .field(JR_MEMBER(addoup))
      .field(JR_MEMBER(addoforward))
      .field(JR_MEMBER(speko))
      .field(JR_MEMBER(spedup))
      .field(JR_MEMBER(maxup))
      .field(JR_MEMBER(mnozhup))
      .field(JR_MEMBER(upse))
      .field(JR_MEMBER(downs))
      .field(JR_MEMBER(maxspek))
      .field(JR_MEMBER(mnozh))
      .field(JR_MEMBER(_heliPivot))
      .field(JR_MEMBER(up))
      .field(JR_MEMBER(down))
      .field(JR_MEMBER(left))
      .field(JR_MEMBER(right))
      .field(JR_MEMBER(body))
      .field(JR_MEMBER(lup))
      .field(JR_MEMBER(ldown))
      .field(JR_MEMBER(EnableControls))
      .field(JR_MEMBER(MouseControl))
      .field(JR_MEMBER(MaxHeight))
      .field(JR_MEMBER(MaxSpeed))
      .field(JR_MEMBER(au))
      .field(JR_MEMBER(MaxAngle))
      .field(JR_MEMBER(_minAngle))
      .field(JR_MEMBER(MaxEngineForce))
      .field(JR_MEMBER(CurEngineForce))
      .field(JR_MEMBER(Acceleration))
      .field(JR_MEMBER(_curAcceleration))
      .field(JR_MEMBER(RotationSpeed))
      .field(JR_MEMBER(TiltSpeed))
      .field(JR_MEMBER(StabilizationForce))
      .field(JR_MEMBER(j1))
      .field(JR_MEMBER(j2))
      .field(JR_MEMBER(obje))
      .field(JR_MEMBER(_input))
      .field(JR_MEMBER(_anyInput))
      .field(JR_MEMBER(startvalue))
      .field(JR_MEMBER(HeliBladesHitting))
      .field(JR_MEMBER(cube2))
      .field(JR_MEMBER(CuBe))
      .field(JR_MEMBER(ups))
      .field(JR_MEMBER(tutor))
      .field(JR_MEMBER(bobo))
      .field(JR_MEMBER(tutor2))
      .field(JR_MEMBER(in1))
      .field(JR_MEMBER(in2))
      .field(JR_MEMBER(_lastPos))
      .field(JR_MEMBER(gar))
      .field(JR_MEMBER(ii))
      .field(JR_MEMBER(rou))
      .field(JR_MEMBER(upe))
      .field(JR_MEMBER(upspeed))
      .field(JR_MEMBER(ar))
      .field(JR_MEMBER(tis))
      .field(JR_MEMBER(lefto))
      .field(JR_MEMBER(righto))
      .field(JR_MEMBER(SelfRigidbody))
      .field(JR_MEMBER(_angVelocityBoost))
      .field(JR_MEMBER(_forceToTakeOff))
      .field(JR_MEMBER(_takeOff));
  // EngineSlowDown and RotateAround are overloaded, so their bare address is ambiguous; the cast
  // picks the version taking text.
  t.operation("upsa", &HeliController::upsa)
      .operation("unupsa", &HeliController::unupsa)
      .operation("downsa", &HeliController::downsa)
      .operation("undownsa", &HeliController::undownsa)
      .operation("forwardsa", &HeliController::forwardsa)
      .operation("unforwardsa", &HeliController::unforwardsa)
      .operation("backwardsa", &HeliController::backwardsa)
      .operation("unbackwardsa", &HeliController::unbackwardsa)
      .operation("leftsa", &HeliController::leftsa)
      .operation("unleftsa", &HeliController::unleftsa)
      .operation("rightsa", &HeliController::rightsa)
      .operation("unrightsa", &HeliController::unrightsa)
      .operation("EngineSlowDown", static_cast<void (HeliController::*)(std::string)>(
                                       &HeliController::EngineSlowDown))
      .operation("GetEngineForceValue", &HeliController::GetEngineForceValue)
      .operation("RotateAround",
                 static_cast<void (HeliController::*)(std::string)>(&HeliController::RotateAround));
}

// --- Buttons -----------------------------------------------------------------------------

void HeliController::tutorialStep() {
  // Works once: clearing torial makes later presses leave both panels alone.
  if (!torial) return;
  st1.setActive(false);
  st2.setActive(true);
  torial = false;
}

// The button methods only record state. onFrame turns the flags into spedup, speko and the yaw
// rate, and onPhysicsStep then applies the first two as forces, so a press takes effect no earlier
// than the next frame.
void HeliController::upsa() {
  upse = true;
  tutorialStep();
}
void HeliController::unupsa() { upse = false; }
void HeliController::downsa() {
  downs = true;
  tutorialStep();
}
void HeliController::undownsa() { downs = false; }
void HeliController::forwardsa() {
  _input[3] = 1;
  tutorialStep();
}
void HeliController::unforwardsa() { _input[3] = 0; }
void HeliController::backwardsa() {
  _input[2] = 1;
  tutorialStep();
}
void HeliController::unbackwardsa() { _input[2] = 0; }
void HeliController::leftsa() {
  lefto = true;
  tutorialStep();
}
void HeliController::unleftsa() { lefto = false; }
void HeliController::rightsa() {
  righto = true;
  tutorialStep();
}
void HeliController::unrightsa() { righto = false; }

// Scaled by frame time, so it suits a caller that repeats it each frame: with a full spool of 1, a
// value of 0.5 and a frame of 0.02 s, one call removes 0.01. At or below three quarters it does
// nothing.
void HeliController::EngineSlowDown(float value) {
  if (CurEngineForce > 0.75f * MaxEngineForce)
    CurEngineForce -= world().clock().frameTime() * MaxEngineForce * value;
}

void HeliController::EngineSlowDown(std::string value) {
  float v = 0;
  if (!parseNumber(value, v)) {
    world().log().warning("HeliController on " + object().path() + ": EngineSlowDown needs a " +
                          "number, not \"" + value + "\"");
    return;
  }
  // v is a float, so this reaches the other overload and does not call itself.
  EngineSlowDown(v);
}

float HeliController::GetEngineForceValue() {
  // A scene without a full spool value has no fraction of it to report.
  return MaxEngineForce > 0 ? CurEngineForce / MaxEngineForce : 0.0f;
}

void HeliController::RotateAround(float) {}
void HeliController::RotateAround(std::string) {}

// --- Set-up --------------------------------------------------------------------------------

void HeliController::onCreate() {
  SelfRigidbody = object().body();
  if (SelfRigidbody) {
    SelfRigidbody.setUseGravity(true);
    SelfRigidbody.setInterpolate(true);
    SelfRigidbody.setDrag(0.5f);
    SelfRigidbody.setAngularDrag(0.5f);
  } else {
    world().log().error("HeliController on " + object().path() + ": the object has no body");
  }
  addoup = 12.5f;
  addoforward = 1000;
  RotationSpeed = 2;
  yangle = pose().rotation().y;
  _heliPivot = object().findChild("HeliPivot");
  _curAcceleration = Acceleration;
  // Taken before beforeFirstFrame puts 20 in MaxAngle, so the scene's own value decides this
  // bound: 30 there gives 330.
  _minAngle = 360 - MaxAngle;
}

// The numbers assigned here replace whatever the scene holds for these fields, so tuning them in
// the scene has no effect on flight.
void HeliController::beforeFirstFrame() {
  World& w = world();
  obje = w.find("Tutorial");
  obje.setActive(false);
  cube2 = w.find("cube2");
  MaxAngle = 20;
  MaxHeight = 200;
  maxangle = 22.5f;
  speedangle = 15;
  maxup = 12;
  mnozhup = 8;
  StabilizationForce = 0.25f;
  maxspek = 27.5f;
  mnozh = 8;
  gar = 1;
  // The game goes on without them, but the engine never spools up without its start marker.
  auto warnMissing = [&](bool present, const char* what) {
    if (!present)
      w.log().warning("HeliController on " + object().path() + ": no " + what + " in the scene");
  };
  warnMissing(static_cast<bool>(_heliPivot), "child \"HeliPivot\"");
  warnMissing(static_cast<bool>(cube2), "start marker \"cube2\"");
  warnMissing(static_cast<bool>(body), "visual body");
}

// --- Physics step ----------------------------------------------------------------------------

void HeliController::onPhysicsStep() {
  if (!SelfRigidbody) return;
  const float dt = world().clock().physicsStep();
  const Vec3 worldUp = Vec3::up();
  const float gravity = std::fabs(SelfRigidbody.worldGravity().y);
  // The body keeps its own gravity, and the first term cancels it, leaving spedup as the net
  // vertical acceleration. With gravity 9.81 and spedup 12.5 the push is 22.31 and the net climb
  // 12.5. Acceleration mode makes this independent of mass, unlike the nose force below.
  SelfRigidbody.addForce(worldUp * gravity + worldUp * spedup, ForceMode::Acceleration);
  SelfRigidbody.addForce(pose().forward() * speko, ForceMode::Force);
  // Lift and nose force still act with the engine off; the spool, the pivot and the attitude
  // control below do not run.
  if (gar != 1) return;

  _forceToTakeOff = 0.3f * MaxEngineForce;
  // Uses the spool as the previous step left it, before this step's drain and gains, and the same
  // answer governs both the hold below and the levelling at the end.
  _takeOff = CurEngineForce > _forceToTakeOff;
  CurEngineForce -= 0.6f * dt;
  if (EnableControls) {
    if (_takeOff) {
      // Keeps an airborne spool near nine tenths. With a full spool of 1 and a step of 0.02 s,
      // hold is 0.018 against a drain of 0.012, so the spool gains 0.006 a step up to 0.9 and
      // loses 0.03 a step above it.
      const float hold = 0.9f * MaxEngineForce * dt;
      CurEngineForce += CurEngineForce <= 0.9f * MaxEngineForce ? hold : -hold;
    }
    // The exact comparison relies on onFrame placing the marker at height 1 for about two seconds,
    // then at 0. With a full spool of 1 the gain of 0.8 less the drain of 0.6 leaves 0.2 a second,
    // so take-off at 0.3 comes after about 1.5 s, before the marker drops.
    if (cube2 && cube2.pose().position().y == 1.0f) {
      if (tutor2) {
        world().find("Upe").setActive(false);
        tutor2 = false;
      }
      CurEngineForce += 0.8f * MaxEngineForce * dt;
    }
  } else {
    CurEngineForce -= _forceToTakeOff * dt;
  }
  // Clamped after all gains and drains, so nothing later in the step sees a spool out of range.
  if (CurEngineForce <= 0) CurEngineForce = 0;
  if (CurEngineForce >= MaxEngineForce) CurEngineForce = MaxEngineForce;

  if (_heliPivot) {
    Pose pivot = _heliPivot.pose();
    pivot.setPosition(pose().position());
    // Raw components, as the pivot has always been turned; the pose normalises them.
    pivot.setRotation(Quat(0, pose().rotation().y, 0, pivot.rotation().w));
  }
  if (_takeOff) limitAndLevelAttitude(dt);
}

// Steers the angular velocity toward level in two independent layers: a limiter outside the
// allowed range, then levelling while the matching inputs are zero. Angles run from 0 to 360, so
// 350 means ten degrees the other way and 180 separates the two sides. Each Lerp blends the whole
// vector, so it also damps rotation about the other axes.
void HeliController::limitAndLevelAttitude(float dt) {
  // The pose does not move within a step, so one read of each angle serves every comparison.
  const Vec3 euler = pose().localEulerAngles();
  const Vec3 rightAxis = pose().right();
  const Vec3 forwardAxis = pose().forward();
  Vec3 w = SelfRigidbody.angularVelocity();

  const float p = euler.x;
  // With TiltSpeed 10, StabilizationForce 0.25 and a pitch of 30, this gives 10 × 30 × 0.0025 =
  // 0.75.
  const float kPitch = TiltSpeed * (p * (StabilizationForce * 0.01f));
  if (p > MaxAngle && p < 180)
    w = Lerp(w, -rightAxis * kPitch, dt);
  else if (p < _minAngle && p > 180)
    w = Lerp(w, rightAxis * kPitch, dt);

  const float r = euler.z;
  const float kRoll = TiltSpeed * (r * (StabilizationForce * 0.01f));
  if (r > MaxAngle && r < 180)
    w = Lerp(w, -forwardAxis * kRoll, dt);
  else if (r < _minAngle && r > 180)
    w = Lerp(w, forwardAxis * kRoll, dt);

  if (_input[0] == 0 && _input[1] == 0) {
    if (r > 180 && r < 360) w = Lerp(w, forwardAxis * ((360 - r) * 0.1f), dt);
    if (r > 0 && r < 180) w = Lerp(w, -forwardAxis * (r * 0.1f), dt);
  }
  // The target rate grows with the tilt: a pitch of 30 aims at 3 about the negative right axis,
  // and 350 at 1 about the positive one.
  if (_input[2] == 0 && _input[3] == 0) {
    if (p > 180 && p < 360) w = Lerp(w, rightAxis * ((360 - p) * 0.1f), dt);
    if (p > 0 && p < 180) w = Lerp(w, -rightAxis * (p * 0.1f), dt);
  }
  SelfRigidbody.setAngularVelocity(w);
  // Only the _input entries count here, so climbing or turning alone does not stop this slow
  // braking, which removes 0.4 % of the velocity per 0.02 s step.
  if (!_anyInput) SelfRigidbody.setVelocity(Lerp(SelfRigidbody.velocity(), Vec3{}, dt * 0.2f));
}

// --- Frame ------------------------------------------------------------------------------------

void HeliController::onFrame() {
  const float dt = world().clock().frameTime();

  if (SelfRigidbody) {
    Vec3 a = SelfRigidbody.angularVelocity();
    // Both statements run each frame, so a held button also meets the released side's damping.
    // With left held, RotationSpeed 2 and damping 0.25, these two alone settle near -1.6 rather
    // than -2; with neither held, the yaw is damped twice.
    a = lefto ? Lerp(a, Vec3{a.x, -RotationSpeed, a.z}, dt)
              : Lerp(a, Vec3{a.x, 0, a.z}, dt * StabilizationForce);
    a = righto ? Lerp(a, Vec3{a.x, RotationSpeed, a.z}, dt)
               : Lerp(a, Vec3{a.x, 0, a.z}, dt * StabilizationForce);
    SelfRigidbody.setAngularVelocity(a);
  }

  if (body) {
    const Quat q = pose().rotation();
    body.setLocalEulerAngles({xangle, q.y, q.z});
  }

  if (tis <= 2) {
    tis += dt;
    if (!ar && cube2) cube2.pose().setPosition({0, 1, 0});
  } else {
    if (cube2) cube2.pose().setPosition({0, 0, 0});
    ar = true;
  }

  // The later assignment wins, so holding both buttons descends.
  if (upse) spedup = addoup;
  if (downs) spedup = -addoup;
  if (!upse && !downs) spedup = 0;

  if (_input[3] == 1) {
    speko = addoforward;
    // At 15 degrees a second the visual tilt takes 1.5 s to reach 22.5.
    if (xangle < maxangle) xangle += dt * speedangle;
  }
  if (_input[2] == 1) {
    speko = -addoforward;
    if (xangle > -maxangle) xangle -= dt * speedangle;
  }
  if (_input[2] == 0 && _input[3] == 0) {
    speko = 0;
    if (xangle > 0) xangle -= dt * speedangle;
    if (xangle < 0) xangle += dt * speedangle;
  }

  // Thresholds at the field's own precision, so that a spool of exactly 0.4 shows the
  // indicator and one of exactly 0.45 hides it.
  if (CurEngineForce <= 0.4f) CuBe.setActive(true);
  // Between the two thresholds the indicator keeps its last state, which stops it flickering.
  if (CurEngineForce >= 0.45f) CuBe.setActive(false);

  // The physics step leaves the spool alone while gar is 0, so it runs down here: from 0.9 of a
  // full spool of 1 it takes about 5.3 s to fall below 0.1.
  if (gar == 0) {
    if (CurEngineForce >= 0.1f) CurEngineForce -= dt * 0.15f * MaxEngineForce;
  } else if (gar == 1) {
    // Runs once, and sets tutor2 so that the physics step hides "Upe" while the start marker is
    // up.
    if (tutor) {
      world().find("eng").destroy();
      ups.setActive(true);
      tutor = false;
      tutor2 = true;
    }
  } else if (gar == 2) {
    gar = 0;
  }

  if (ii == 0)
    obje.setActive(false);
  else if (ii == 1)
    obje.setActive(true);
  else if (ii == 2)
    ii = 0;

  bobo = CurEngineForce;
  // With controls off or the engine not running, _anyInput keeps its last value.
  if (EnableControls && gar == 1)
    _anyInput = _input[0] > 0 || _input[1] > 0 || _input[2] > 0 || _input[3] > 0;
}

}  // namespace jr
