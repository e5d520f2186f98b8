// A button that reports its press and its release, not only the click: each calls a named
// operation of a script on the target object (the treasure-box form's tap button).
#pragma once

#include <string>

#include "core/Core.h"

namespace jr {

class HoldButton : public SceneScript {
 public:
  SceneObject target;            // the object whose script takes the calls
  std::string pressOperation;    // called when a pointer goes down on the button
  std::string releaseOperation;  // called when that pointer comes up

  void onCreate();
  void onPointerDown(const PointerEvent& event);
  void onPointerUp(const PointerEvent& event);

  static void describe(ClassTable<HoldButton>& t);

 private:
  struct Bound {
    SceneScript* script = nullptr;
    const OperationInfo* operation = nullptr;
  };
  Bound bind(const std::string& operation) const;
  void call(const Bound& bound);

  Bound press_;
  Bound release_;
};

}  // namespace jr
