// A stored object hierarchy that copies are made from (scene/TemplateLibrary builds it).
#pragma once

#include <deque>
#include <string>

#include "engine/store/ObjectRecord.h"

namespace jr {

struct TemplateRecord {
  std::string name;
  /// The prototype's objects in pre-order, objects[0] the root; each one's creationOrder is
  /// its index here.
  std::deque<ObjectRecord> objects;
};

}  // namespace jr
