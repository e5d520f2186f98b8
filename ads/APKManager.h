// The strip of four service buttons (privacy policy, customer service, more games, clean the
// app's data): which are shown follows the app platform; each click opens its page through
// the SDK.
#pragma once

#include <functional>
#include <vector>

#include "core/Core.h"

namespace jr {

class APKManager : public SceneScript {
 public:
  SceneObject privacy;  // privacy policy button (on it or a child)
  SceneObject service;  // customer service button
  SceneObject more;     // more games button
  SceneObject clean;    // clean the app's data button

  /// Shows the buttons of the current platform; an unsupported one changes nothing.
  void SetPlatform();
  /// Bit 3 (8) privacy, bit 2 (4) service, bit 1 (2) more, bit 0 (1) clean.
  void Set(int b);
  void Privacy();
  void Service();
  void More();
  void CleanPackage();
  /// A click listener list whose only listener is `action`.
  static std::vector<std::function<void()>> Builder(std::function<void()> action);

  void onCreate();
  void onEnabled();
  void onDisabled();

  static void describe(ClassTable<APKManager>& t);
};

}  // namespace jr
