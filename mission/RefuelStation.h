// A fuel station on the route: the player's vehicle driving into its trigger volume fills the
// tank of the play view's fuel gauge, and a note says so for a moment.
#pragma once

#include "core/Core.h"
#include "mission/fuelbar.h"

namespace jr {

class RefuelStation : public SceneScript {
 public:
  ScriptHandle<fuelbar> gauge;  // the fuel gauge whose tank fills
  SceneObject vehicle;          // the player's vehicle; "Truck" when left out
  SceneObject note;             // shown while the fill is fresh ("Tank filled"); optional
  float noteSeconds = 2;        // s the note stays

  /// How many times a tank that was not full was filled here.
  int fills() const { return fills_; }

  void onTriggerEnter(Collider other);
  void onFrame();

  static void describe(ClassTable<RefuelStation>& t);

 private:
  int fills_ = 0;
  double noteUntil_ = -1;  // game time at which the note goes, -1 while none shows
};

}  // namespace jr
