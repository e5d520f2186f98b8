// DesktopJavaBridge: the log line lists the arguments separated by ", ".
#include "engine/bridge/DesktopJavaBridge.h"

namespace jr {

bool DesktopJavaBridge::call(const std::string& method, const std::vector<std::string>& args) {
  std::string line = "JavaBridge: " + method + "(";
  for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
  log_.info(line + ")");
  auto it = answers_.find(method);
  if (it != answers_.end() && post_)
    for (const auto& answer : it->second) post_(answer);
  return true;
}

void DesktopJavaBridge::addAnswer(const std::string& method, ObjectMessage answer) {
  answers_[method].push_back(std::move(answer));
}

}  // namespace jr
