// The crash screen: when shown it quiets the music, plays the crash sound and, after a wait
// in game time, resets the vehicle and brings the play view back.
#pragma once

#include "core/Core.h"

namespace jr {

class zwaterb : public SceneScript {
 public:
  SoundEmitter mus;      // the music: 0.2 while the crash screen shows, 0.35 after
  SceneObject Game;      // the play view, shown on respawn
  SceneObject Watero;    // the crash screen, hidden on respawn
  float waitnext = 0;    // seconds of game time from showing the screen to the respawn
  Pose positioncar;      // the respawn pose
  SceneObject car;       // the player's vehicle, with its body
  SceneObject wings;     // carries wingsanim
  SoundClip booms;       // the crash sound
  SoundEmitter audi;     // plays booms
  SceneObject accl;      // the accelerate toggle button (image with a green toggle)
  SceneObject fly;       // the fly toggle button
  SceneObject turbines;  // carries the turbines script
  SceneObject siren;     // the siren toggle button
  SceneObject sirenobj;  // carries the siren lights script

  /// Resets the vehicle, shows the play view, hides the crash screen, music back up.
  void respawn();

  void onEnabled();

  static void describe(ClassTable<zwaterb>& t);

 private:
  TimedRoutine respawnLater();
};

}  // namespace jr
