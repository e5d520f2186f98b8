// The world tests' script classes.
#include "tests/support/RecordingScripts.h"

namespace jr::test {

// Built on first use and shared by all recorders. Entries stay until a caller clears them through
// the reference, so they can carry over between tests.
std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

std::vector<std::string> journalOf(const std::string& label) {
  std::vector<std::string> out;
  // rfind from position 0 matches only at the start. The dot keeps label "r" from taking
  // "r2.onFrame", while "r.onFrame" yields "onFrame".
  for (const auto& e : journal())
    if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
  return out;
}

void Recorder::describe(ClassTable<Recorder>& t) {
  t.field(JR_MEMBER(label));
  t.field(JR_MEMBER(target));
  t.field(JR_MEMBER(frames));
  t.operation("poke", &Recorder::poke);
  t.operation("say", &Recorder::say);
}

void FrameCounter::describe(ClassTable<FrameCounter>& t) { t.field(JR_MEMBER(frames)); }

void FieldHolder::describe(ClassTable<FieldHolder>& t) {
  t.field(JR_MEMBER(count));
  // The only field here with a limit: a minimum of 0, with its unit.
  t.field(JR_MEMBER(speed), FieldLimits::atLeast(0, "m/s"));
  t.field(JR_MEMBER(flag));
  t.field(JR_MEMBER(word));
  t.field(JR_MEMBER(offset));
  t.field(JR_MEMBER(other));
  t.field(JR_MEMBER(list));
  t.field(JR_MEMBER(place));
  t.field(JR_MEMBER(label));
  t.field(JR_MEMBER(spawn));
  t.field(JR_MEMBER(grip));
  t.operation("bump", &FieldHolder::bump);
}

// The std::function members and lastWord are not in the table; tests reach them from C++ code.
void Hook::describe(ClassTable<Hook>& t) {
  t.field(JR_MEMBER(target));
  t.field(JR_MEMBER(pokes));
  t.operation("poke", &Hook::poke);
  t.operation("hear", &Hook::hear);
}

// These strings are the class names a scene's "scripts" entries use, so renaming one breaks such
// scenes.
void registerTestScripts() {
  auto& registry = ScriptRegistry::global();
  registry.add<Recorder>("Recorder");
  registry.add<FrameCounter>("FrameCounter");
  registry.add<FieldHolder>("FieldHolder");
  registry.add<Hook>("Hook");
}

}  // namespace jr::test
