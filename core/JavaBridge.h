// The bridge to the Android activity, and the messages the Android side sends back.
#pragma once

#include <string>
#include <vector>

namespace jr {

/// Calls a named method with an argument list on the current Android activity.
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;
  /// False when the call could not be made.
  virtual bool call(const std::string& method, const std::vector<std::string>& args) = 0;
};

/// A named operation with one string argument on a named scene object.
struct ObjectMessage {
  std::string objectName;
  std::string operation;
  std::string argument;
};

}  // namespace jr
