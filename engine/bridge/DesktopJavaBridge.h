// The JavaBridge of the desktop front end: there is no Android activity, so each call is
// logged, and answers set up beforehand are played back as ObjectMessages.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ConsoleLog.h"
#include "core/JavaBridge.h"

namespace jr {

class DesktopJavaBridge final : public JavaBridge {
 public:
  using Post = std::function<void(ObjectMessage)>;
  /// `post` queues a message to the world (EngineWorld::queueMessage).
  DesktopJavaBridge(ConsoleLog& log, Post post) : log_(log), post_(std::move(post)) {}

  /// Logs "JavaBridge: <method>(<args>)" and posts the answers set for the method.
  bool call(const std::string& method, const std::vector<std::string>& args) override;
  /// After each call of `method`, `answer` is sent back as the publisher would.
  void addAnswer(const std::string& method, ObjectMessage answer);

 private:
  ConsoleLog& log_;
  Post post_;
  std::map<std::string, std::vector<ObjectMessage>> answers_;
};

}  // namespace jr
