// The in-game panel that switches between the play view and the in-game menu; its buttons
// call click (by command word), menue and playo.
#pragma once

#include <string>

#include "core/Core.h"

namespace jr {

class UICONTROL : public SceneScript {
 public:
  SceneObject game;        // the play view
  SceneObject menu;        // the in-game menu
  std::string ScreenName;  // the command word of click
  Pose positioncar;        // where playo puts the vehicle back
  SceneObject car;         // the player's vehicle, with its body
  SceneObject wings;       // carries wingsanim
  SceneObject accl;        // accelerate toggle button
  SceneObject fly;         // fly toggle button
  SceneObject turbines;    // carries the turbines script
  SceneObject siren;       // siren toggle button
  SceneObject sirenobj;    // carries the siren script

  /// Runs ScreenName; a word not in the list does nothing.
  void click();
  /// Opens the in-game menu and asks for the treasure-box offer.
  void menue();
  /// Resets the vehicle, returns to the play view and asks for the treasure box and an
  /// interstitial.
  void playo();

  void onCreate();

  static void describe(ClassTable<UICONTROL>& t);

 private:
  void showMenu(bool shown);

  std::string moreGamesURL;  // the developer's store page
  std::string curGameURL;    // another game's store page
};

}  // namespace jr
