// A JavaBridge that records every call, for tests and headless runs; the default bridge of an
// EngineWorld.
#pragma once

#include <string>
#include <vector>

#include "core/JavaBridge.h"

namespace jr {

struct JavaCall {
  std::string method;
  std::vector<std::string> args;
  bool operator==(const JavaCall&) const = default;
};

class RecordingJavaBridge final : public JavaBridge {
 public:
  bool call(const std::string& method, const std::vector<std::string>& args) override {
    calls_.push_back({method, args});
    return succeed_;
  }
  const std::vector<JavaCall>& calls() const { return calls_; }
  /// How many calls went to this method.
  int count(const std::string& method) const {
    int n = 0;
    for (const auto& c : calls_) n += c.method == method ? 1 : 0;
    return n;
  }
  void clear() { calls_.clear(); }
  /// Makes later calls report failure (an activity that cannot be reached).
  void setSucceeds(bool succeed) { succeed_ = succeed; }

 private:
  std::vector<JavaCall> calls_;
  bool succeed_ = true;
};

}  // namespace jr
