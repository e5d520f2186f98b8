// The release flags that make the drive and flight controllers drop their boost: raised by
// uno(), each cleared by the controller that applies it.
#pragma once

#include "core/Core.h"

namespace jr {

class unaccel : public SceneScript {
 public:
  static inline bool uncar = false;  // the drive controller drops its boost
  static inline bool unfly = false;  // the flight controller drops its boost

  /// Raises both release flags.
  static void uno();

  void onCreate();

  static void describe(ClassTable<unaccel>& t);
};

}  // namespace jr
