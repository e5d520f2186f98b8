// The world tests' script classes.
#include "tests/support/RecordingScripts.h"

namespace jr::test {

std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

std::vector<std::string> journalOf(const std::string& label) {
  std::vector<std::string> out;
  for (const auto& e : journal())
    if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
  return out;
}

void Recorder::describe(ClassTable<Recorder>& t) {
  t.field("label", &Recorder::label);
  t.field("target", &Recorder::target);
  t.field("frames", &Recorder::frames);
  t.operation("poke", &Recorder::poke);
  t.operation("say", &Recorder::say);
}

void FrameCounter::describe(ClassTable<FrameCounter>& t) {
  t.field("frames", &FrameCounter::frames);
}

void FieldHolder::describe(ClassTable<FieldHolder>& t) {
  t.field("count", &FieldHolder::count);
  t.field("speed", &FieldHolder::speed, FieldLimits::atLeast(0, "m/s"));
  t.field("flag", &FieldHolder::flag);
  t.field("word", &FieldHolder::word);
  t.field("offset", &FieldHolder::offset);
  t.field("other", &FieldHolder::other);
  t.field("list", &FieldHolder::list);
  t.field("place", &FieldHolder::place);
  t.field("label", &FieldHolder::label);
  t.field("spawn", &FieldHolder::spawn);
  t.field("grip", &FieldHolder::grip);
  t.operation("bump", &FieldHolder::bump);
}

void Hook::describe(ClassTable<Hook>& t) {
  t.field("target", &Hook::target);
  t.field("pokes", &Hook::pokes);
  t.operation("poke", &Hook::poke);
  t.operation("hear", &Hook::hear);
}

void registerTestScripts() {
  auto& registry = ScriptRegistry::global();
  registry.add<Recorder>("Recorder");
  registry.add<FrameCounter>("FrameCounter");
  registry.add<FieldHolder>("FieldHolder");
  registry.add<Hook>("Hook");
}

}  // namespace jr::test
