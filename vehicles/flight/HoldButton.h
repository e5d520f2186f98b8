// An on-screen button that is held rather than clicked: pressing it calls one operation of a
// script, letting go calls another. The helicopter's flight buttons are made of these.
#pragma once

#include <string>

#include "core/Core.h"

namespace jr {

class HoldButton : public SceneScript {
 public:
  SceneObject target;   // the object whose script is called; null for this object
  std::string script;   // class of that script; empty for the first one with the operations
  std::string press;    // operation called when the pointer goes down on the button
  std::string release;  // operation called when it lets go (also when the button is disabled)
  bool held = false;    // private state: pressed and not yet let go

  void beforeFirstFrame();
  void onPointerDown(const PointerEvent& event);
  void onPointerUp(const PointerEvent& event);
  void onDisabled();

  static void describe(ClassTable<HoldButton>& t);

 private:
  void bind();
  void call(const OperationInfo* operation);

  bool bound_ = false;
  SceneObject receiverObject_;  // tests false once the receiver's object is gone
  SceneScript* receiver_ = nullptr;
  const OperationInfo* pressOperation_ = nullptr;
  const OperationInfo* releaseOperation_ = nullptr;
};

}  // namespace jr
