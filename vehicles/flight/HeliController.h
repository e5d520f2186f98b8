// The helicopter: an arcade flight model on its physics body. Gravity is cancelled every
// physics step; the flight buttons command a vertical acceleration, a force along the nose and
// a yaw rate; pitch and roll are held near level through the angular velocity; an engine spool
// decides when the aircraft counts as airborne and drives a low-engine indicator; a few
// tutorial hints are shown and hidden as the player first acts.
#pragma once

#include <array>
#include <string>

#include "core/Core.h"

namespace jr {

class HeliController : public SceneScript {
 public:
  // Every field is a plain member so that tests and the runner's trace can reach it; the
  // ones marked "private state" are run-time state that the scene does not set.

  SceneObject gare;            // not read
  bool torial = false;         // next flight-button press swaps st1 for st2
  SceneObject st1;             // first tutorial panel
  SceneObject st2;             // second tutorial panel
  float xangle = 0;            // visual body pitch, degrees
  float maxangle = 22.5f;      // limit of xangle either way, degrees; set before the first frame
  float yangle = 0;            // y component of the rotation quaternion at creation; not read
  float speedangle = 15;       // xangle ramp, degrees per second; set before the first frame
  float speedangle2 = 0;       // not read
  float addoup = 12.5f;        // vertical acceleration command, m/s²; set at creation
  float addoforward = 1000;    // force along the nose, N; set at creation
  float speko = 0;             // current nose force: +addoforward, -addoforward or 0
  float spedup = 0;            // current vertical acceleration: +addoup, -addoup or 0
  float maxup = 12;            // not read
  float mnozhup = 8;           // not read
  bool upse = false;           // up button held
  bool downs = false;          // down button held
  float maxspek = 27.5f;       // not read
  float mnozh = 8;             // not read
  SceneObject _heliPivot;      // private state: child "HeliPivot", follows with yaw only
  SceneObject up;              // not read
  SceneObject down;            // not read
  SceneObject left;            // not read
  SceneObject right;           // not read
  Pose body;                   // the visual body tilted by xangle
  SceneObject lup;             // not read
  SceneObject ldown;           // not read
  bool EnableControls = true;  // false: the engine only spools down and input is not tracked
  bool MouseControl = false;   // not read
  float MaxHeight = 200;       // not read
  float MaxSpeed = 0;          // not read
  SoundClip au;                // not read
  float MaxAngle = 20;         // pitch and roll limit, degrees; set to 20 before the first frame
  float _minAngle = 340;       // private state: 360 - the scene's MaxAngle, at creation
  float MaxEngineForce = 1;    // full engine spool
  float CurEngineForce = 0;    // current spool, kept in [0, MaxEngineForce]
  float Acceleration = 0;      // copied at creation; not read after
  float _curAcceleration = 0;  // private state, not read
  float RotationSpeed = 2;     // yaw rate target, rad/s; set at creation
  float TiltSpeed = 10;        // gain of the attitude limiter
  float StabilizationForce = 0.25f;  // yaw release damping and limiter gain factor
  SceneObject j1;                    // not read
  SceneObject j2;                    // not read
  SceneObject obje;                  // "Tutorial", found before the first frame
  std::array<float, 4> _input{};     // private state: [0], [1] roll (never set), [2] back, [3] fwd
  bool _anyInput = false;            // private state: some _input entry is above 0
  float startvalue = 0;              // not read
  bool HeliBladesHitting = false;    // not read
  SceneObject cube2;                 // start marker "cube2": at height 1 while spooling up
  SceneObject CuBe;                  // low-engine indicator
  SceneObject ups;                   // hint shown once the engine runs
  bool tutor = false;                // engine hint step pending
  float bobo = 0;                    // copy of CurEngineForce each frame; not read
  bool tutor2 = false;               // "Upe" hint still to be hidden
  UiImage in1;                       // not read
  UiImage in2;                       // not read
  Vec3 _lastPos;                     // private state, never written
  int gar = 1;                       // engine: 0 off (spooling down), 1 running, 2 stop asked
  int ii = 0;                        // "Tutorial": 0 hidden, 1 shown, 2 back to 0
  float rou = 0;                     // not read
  float upe = 0;                     // not read
  float upspeed = 0;                 // not read
  bool ar = false;                   // the start marker has been released
  float tis = 0;                     // seconds since start, counted up to just past 2
  bool lefto = false;                // yaw-left button held
  bool righto = false;               // yaw-right button held
  PhysicsBody SelfRigidbody;         // the helicopter's body, fetched at creation
  float _angVelocityBoost = 0;       // private state, not read
  float _forceToTakeOff = 0;         // private state: 0.3 × MaxEngineForce
  bool _takeOff = false;             // private state: spool above _forceToTakeOff this step

  // Flight buttons: each press also runs the tutorial step; releases only clear the flag.
  void upsa();
  void unupsa();
  void downsa();
  void undownsa();
  void forwardsa();
  void unforwardsa();
  void backwardsa();
  void unbackwardsa();
  void leftsa();
  void unleftsa();
  void rightsa();
  void unrightsa();

  /// Above 75 % of the spool, takes frame time × MaxEngineForce × value off it.
  void EngineSlowDown(float value);
  /// The same for buttons and messages, with the value as text.
  void EngineSlowDown(std::string value);
  /// The spool as a fraction of MaxEngineForce (0 when MaxEngineForce is not positive).
  float GetEngineForceValue();
  /// Does nothing.
  void RotateAround(float force);
  void RotateAround(std::string force);

  void onCreate();
  void beforeFirstFrame();
  void onPhysicsStep();
  void onFrame();

  static void describe(ClassTable<HeliController>& t);

 private:
  void tutorialStep();
  void limitAndLevelAttitude(float dt);
};

}  // namespace jr
