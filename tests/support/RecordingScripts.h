// Script classes for the world's tests: a recorder that writes every moment it receives to a
// shared journal, and small scripts with fields of each kind.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Core.h"

namespace jr::test {

/// The moments recorders saw, as "<label>.<moment>", in order.
std::vector<std::string>& journal();
/// The journal entries that start with "<label>.".
std::vector<std::string> journalOf(const std::string& label);

class Recorder : public SceneScript {
 public:
  std::string label = "r";  // names this recorder in the journal
  SceneObject target;       // what some tests act on
  int frames = 0;           // onFrame calls

  void onCreate() { note("onCreate"); }
  void beforeFirstFrame() { note("beforeFirstFrame"); }
  void onFrame() {
    ++frames;
    note("onFrame");
  }
  void onPhysicsStep() { note("onPhysicsStep"); }
  void afterFrame() { note("afterFrame"); }
  void onGuiPass() { note("onGuiPass"); }
  void onEnabled() { note("onEnabled"); }
  void onDisabled() { note("onDisabled"); }
  void onDestroy() { note("onDestroy"); }
  void beforeDraw() { note("beforeDraw"); }
  void onContact(const ContactReport&) { note("onContact"); }
  void onTriggerEnter(Collider) { note("onTriggerEnter"); }
  void onPointerDown(const PointerEvent&) { note("onPointerDown"); }
  void onPointerUp(const PointerEvent&) { note("onPointerUp"); }
  void onPointerReleased(const PointerEvent&) { note("onPointerReleased"); }
  void poke() { note("poke"); }
  void say(std::string text) { note("say:" + text); }

  static void describe(ClassTable<Recorder>& t);

 private:
  void note(const std::string& moment) { journal().push_back(label + "." + moment); }
};

/// Only onFrame: the lean script of dispatch tests.
class FrameCounter : public SceneScript {
 public:
  int frames = 0;
  void onFrame() { ++frames; }
  static void describe(ClassTable<FrameCounter>& t);
};

/// Fields of many kinds, for scene-file tests.
class FieldHolder : public SceneScript {
 public:
  int count = 1;
  float speed = 2.5f;  // m/s, never below 0
  bool flag = false;
  std::string word = "none";
  Vec3 offset;
  SceneObject other;
  std::vector<SceneObject> list;
  Pose place;
  UiText label;
  ObjectTemplate spawn;
  FrictionCurve grip;
  void bump() { ++count; }
  static void describe(ClassTable<FieldHolder>& t);
};

/// Runs whatever a test hands it at its frame moments; `frame` may act on other objects.
class Hook : public SceneScript {
 public:
  SceneObject target;
  std::function<void(Hook&)> frame;
  std::function<void(Hook&)> physicsStep;
  std::function<void(Hook&)> created;
  std::function<void(Hook&)> destroyed;
  int pokes = 0;
  std::string lastWord;

  void onCreate() {
    if (created) created(*this);
  }
  void onFrame() {
    if (frame) frame(*this);
  }
  void onPhysicsStep() {
    if (physicsStep) physicsStep(*this);
  }
  void onDestroy() {
    if (destroyed) destroyed(*this);
  }
  void poke() { ++pokes; }
  void hear(std::string word) { lastWord = word; }
  static void describe(ClassTable<Hook>& t);
};

/// Registers the classes above once.
void registerTestScripts();

}  // namespace jr::test
