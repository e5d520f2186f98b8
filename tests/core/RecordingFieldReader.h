// A field reader for tests: objects and templates by name from small tables, failures kept.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/FieldCodec.h"

namespace jr::test {

class RecordingFieldReader : public FieldReader {
 public:
  /// A reference with a made-up record address; core tests never look inside it.
  static ObjectRef fakeRef(int n) {
    static char records[64];
    return ObjectRef(reinterpret_cast<ObjectRecordHead*>(&records[n]), 1);
  }
  static ObjectTemplate fakeTemplate(int n) {
    static char records[16];
    return ObjectTemplate(reinterpret_cast<const TemplateRecord*>(&records[n]));
  }

  void addObject(std::string path, ObjectRef ref) { objects_[std::move(path)] = ref; }
  void addTemplate(std::string name, ObjectTemplate t) { templates_[std::move(name)] = t; }

  ObjectRef resolveObject(std::string_view path) override {
    resolvedPaths.emplace_back(path);
    auto it = objects_.find(std::string(path));
    if (it != objects_.end()) return it->second;
    fail("no object at " + std::string(path));
    return {};
  }
  ObjectTemplate resolveTemplate(std::string_view name) override {
    resolvedTemplates.emplace_back(name);
    auto it = templates_.find(std::string(name));
    if (it != templates_.end()) return it->second;
    fail("no template " + std::string(name));
    return {};
  }
  /// The key path in front, when there is one: "grip.stiffness: expected ...".
  void report(std::string_view message) override {
    failures.push_back(keyPath().empty() ? std::string(message)
                                         : keyPath() + ": " + std::string(message));
  }
  std::string pathOf(ObjectRef ref) const override {
    for (const auto& [path, r] : objects_)
      if (r == ref) return path;
    return "?";
  }

  std::vector<std::string> failures;  // the reports, in order
  std::vector<std::string> resolvedPaths;
  std::vector<std::string> resolvedTemplates;

 private:
  std::map<std::string, ObjectRef> objects_;
  std::map<std::string, ObjectTemplate> templates_;
};

/// A handle kind of the tests' own: true when it holds a record, without asking any engine.
class TestHandle {
 public:
  TestHandle() = default;
  explicit TestHandle(ObjectRef ref) : ref_(ref) {}
  explicit operator bool() const { return ref_.head() != nullptr; }
  ObjectRef ref() const { return ref_; }
  bool operator==(const TestHandle&) const = default;

 private:
  ObjectRef ref_;
};

}  // namespace jr::test
