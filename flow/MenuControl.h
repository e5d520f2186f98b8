// A menu button made of a scene object with a collider: when a press on it ends, its command
// word picks a level, moves between menu screens or answers the exit window.
#pragma once

#include <string>
#include <string_view>

#include "core/Core.h"
#include "flow/MissionLevels.h"

namespace jr {

class MenuControl : public SceneScript {
 public:
  std::string screenName;      // the command word
  SoundClip hoverAudio;        // not read
  ViewCamera camera_enable;    // switched on by "next"
  ViewCamera camera_disable;   // switched off by "next"
  SceneObject screen_enable;   // shown by "next" and "act"
  SceneObject screen_disable;  // hidden by "next" and "deact"

  /// Does nothing; kept for scenes that bind it.
  void ads() {}

  void onCreate();
  void beforeFirstFrame();
  void onPointerReleased(const PointerEvent& event);

  /// Runs the command word as a press on this button would.
  void runCommand();

  /// N for the command "level N" (N from 1 to kMissionLevelCount, plain decimal), else 0.
  static int levelOf(std::string_view word);

  static void describe(ClassTable<MenuControl>& t);

 private:
  std::string moreGamesURL;  // the developer's store page
  std::string curGameURL;    // this game's store page
};

}  // namespace jr
