// ObjectTemplate::name: the name the template was registered under.
#include "core/ObjectTemplate.h"

#include "engine/store/TemplateRecord.h"

namespace jr {

const std::string& ObjectTemplate::name() const {
  static const std::string none;
  return record_ ? record_->name : none;
}

}  // namespace jr
