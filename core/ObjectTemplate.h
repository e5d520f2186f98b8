// A stored object hierarchy with its scripts, copied into the scene by World::instantiate.
#pragma once

#include <string>

namespace jr {

struct TemplateRecord;  // the engine's stored hierarchy

class ObjectTemplate {
 public:
  constexpr ObjectTemplate() = default;
  constexpr explicit ObjectTemplate(const TemplateRecord* record) : record_(record) {}
  explicit operator bool() const { return record_ != nullptr; }
  bool operator==(const ObjectTemplate&) const = default;
  const std::string& name() const;
  const TemplateRecord* record() const { return record_; }

 private:
  const TemplateRecord* record_ = nullptr;
};

}  // namespace jr
