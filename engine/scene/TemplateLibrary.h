// Stored object hierarchies: built once from a template file (or text) into a prototype, then
// copied record by record: component states, physics components, scripts (cloned, with
// references inside the template pointed at the copy).
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneHost.h"
#include "engine/store/ObjectRecord.h"
#include "engine/store/TemplateRecord.h"

namespace jr {

class TemplateLibrary {
 public:
  using Allocate = std::function<ObjectRecord&(std::string_view name)>;

  explicit TemplateLibrary(SceneHost& world) : world_(world) {}
  ~TemplateLibrary();

  /// Template files: <folder>/<name>.json.
  void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  void addSource(std::string name, std::string json);
  bool has(std::string_view name) const;
  /// The template, built on first use; null when unknown or broken, with the reason in
  /// `problem`.
  const TemplateRecord* find(std::string_view name, std::string* problem = nullptr);
  /// Copies a template into new records; the copies in pre-order, the root first. The root
  /// keeps the template root's name and pose.
  std::vector<ObjectRecord*> copy(const TemplateRecord& source, const Allocate& allocate);

 private:
  struct Entry {
    std::string json;  // from addSource; empty for a file
    std::unique_ptr<TemplateRecord> built;
    std::string problem;  // why building failed
    bool building = false;
  };
  bool build(const std::string& name, Entry& entry);

  SceneHost& world_;
  std::filesystem::path folder_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace jr
