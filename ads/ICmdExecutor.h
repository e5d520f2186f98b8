// One remote command: the argument text of a line whose key names this executor.
#pragma once

#include <string>

namespace jr {

class AutoAdSettings;

class ICmdExecutor {
 public:
  virtual ~ICmdExecutor() = default;
  /// Applies `value` to `settings`; throws CommandParseError on a text it cannot read.
  virtual void Execute(AutoAdSettings& settings, const std::string& value) = 0;
};

}  // namespace jr
