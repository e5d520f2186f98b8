// The treasure-box form: each press of its button adds a random fill to the bar; once the bar
// reaches a random threshold it asks for a rewarded video and closes. Released, the bar drains.
#pragma once

#include "core/Core.h"

namespace jr {

class OpenBoxFormSrc : public SceneScript {
 public:
  SceneObject btnOpen;      // the tap button
  UiImage bar2;             // the fill bar
  SceneObject boxImg;       // the box picture
  bool isUp = false;        // the button is released, so the bar drains
  float randomFill = 0;     // fill added per press, drawn on each enable
  float AdCanShowFill = 0;  // fill at which the reward is asked for, drawn on each enable

  static constexpr const char* key_SetPlay = "key_SetPlay1";  // the reward's event id
  static constexpr float kDrainPerSecond = 0.15f;

  void OnClickOpenBox();
  void OnUpOpenBox();
  void ShowClose() {}
  void SetPlay() {}

  void onCreate();
  void onEnabled();
  void beforeFirstFrame();
  void onFrame();

  static void describe(ClassTable<OpenBoxFormSrc>& t);

 private:
  void resetBar();
};

}  // namespace jr
