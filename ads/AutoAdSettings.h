// The app platform of this build, its second flag and the eye panel; pushes the platform into
// the SDK and takes remote command lines from the Android side (object "AutoAdSettings",
// operation Receiver), raising OnRefresh after each batch.
#pragma once

#include <string>

#include "ads/RefreshEvent.h"
#include "core/Core.h"
#include "sdk/GamePlatform.h"

namespace jr {

class AutoAdSettings : public SceneScript {
 public:
  GamePlatform platform = GamePlatform::Hw;  // the app platform of this build
  bool isRongYao = false;                    // second platform flag; the button set on Hw
  SceneObject eyePanel;                      // the floating ad icon's panel

  static inline AutoAdSettings* Instance = nullptr;  // the single live settings object
  static inline RefreshEvent OnRefresh;              // raised after every command batch

  GamePlatform Platform() const { return platform; }
  void setPlatform(GamePlatform value) { platform = value; }
  bool IsRongYao() const { return isRongYao; }
  void setIsRongYao(bool value) { isRongYao = value; }
  bool EyePanelActive() const { return eyePanel && eyePanel.activeSelf(); }
  /// Warns, and changes nothing, when the scene gave no eye panel.
  void setEyePanelActive(bool active);

  /// Runs each non-empty line "<key> <arguments>"; raises OnRefresh once, also when a line
  /// fails, and then throws CommandParseError naming the line.
  void Receiver(std::string msg);
  /// Copies the platform into the SDK's ad component.
  void Init();
  /// Init, then the SDK's ad initialisation; never lets an error out.
  void RefreshOther();

  void onCreate();
  void onEnabled();
  void beforeFirstFrame();
  void onDisabled();
  void onDestroy();

  static void describe(ClassTable<AutoAdSettings>& t);

 private:
  bool duplicate_ = false;  // a later copy that stepped aside for the live Instance
};

}  // namespace jr
