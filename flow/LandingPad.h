// A rooftop landing pad that ends a flight mission: once every gate has been passed, the
// aircraft standing on the pad, level and still, for a moment wins the mission. A hard touch
// on the pad ends the run before that (the aircraft's HardLanding), so only a soft landing
// can win.
#pragma once

#include "core/Core.h"
#include "flow/MissionFinish.h"

namespace jr {

class LandingPad : public SceneScript {
 public:
  ScriptHandle<MissionFinish> finish;  // won when the landing holds
  SceneObject vehicle;                 // the aircraft; the finish keeper's vehicle if unset
  Vec3 size = {10, 4, 10};             // m: the pad across (x, z) and how high above it counts
  float maxSpeed = 0.5f;               // m/s: slower than this the aircraft stands still
  float maxTilt = 12;                  // degrees from upright the aircraft may lean
  float settleSeconds = 1;             // s it must stand so before the mission is won

  /// Seconds the aircraft has stood on the pad, level and still, in a row.
  float settled() const { return settled_; }
  /// Whether `point` (world) lies over the pad, within its height.
  bool isOver(Vec3 point) const;

  void onFrame();

  static void describe(ClassTable<LandingPad>& t);

 private:
  float settled_ = 0;
};

}  // namespace jr
