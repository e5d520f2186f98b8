// On an aircraft: coming to a stop from a sink faster than a safe landing allows ends the run
// on the fail screen ("Hard landing!"), on a landing pad as anywhere else. The stop is what
// tells: nothing but the ground (a roof, a pad) halts a fall within a quarter of a second, and
// it counts the same whether the body's colliders or the wheels' springs meet it.
#pragma once

#include <array>
#include <string>

#include "core/Core.h"

namespace jr {

class HardLanding : public SceneScript {
 public:
  float maxSinkSpeed = 5;                // m/s downwards just before a stop; faster is a crash
  float graceSeconds = 1;                // s from the start in which stops count nothing
  std::string reason = "Hard landing!";  // what the fail screen says
  SceneObject Game;                      // the play view, hidden when the run ends
  SceneObject btoom;                     // the failure object; without it nothing ends

  /// How fast the vehicle was sinking just before its last stop, m/s (0 before any).
  float lastSinkSpeed() const { return lastSink_; }

  void beforeFirstFrame();
  void onPhysicsStep();

  static void describe(ClassTable<HardLanding>& t);

 private:
  void forget();

  static constexpr float kWindowSeconds = 0.25f;  // a stop this quick is an impact
  static constexpr float kStillSink = 0.5f;       // m/s: slower than this the fall has stopped
  std::array<float, 32> sinks_{};                 // the last steps' sink speeds, a ring
  int next_ = 0;
  int filled_ = 0;
  float previousSink_ = 0;
  Vec3 previousPosition_;
  double startedAt_ = 0;
  float lastSink_ = 0;
};

}  // namespace jr
