// The publisher SDK's registry: the entry object registers the SDK's components here when it
// is created, and game scripts reach them through these statics.
#pragma once

#include "core/Core.h"

namespace jr {

class AdComponent;
class AntiaddictionComponent;

class GameEntry : public SceneScript {
 public:
  static inline AdComponent* Ad = nullptr;  // the ad component of the entry object
  static inline AntiaddictionComponent* Antiaddiction = nullptr;  // the identity gate

  /// Registers the components of its own object; the SDK lives for the whole game.
  void onCreate();
  void onDestroy();

  static void describe(ClassTable<GameEntry>& t);
};

}  // namespace jr
