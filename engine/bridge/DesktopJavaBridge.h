// The JavaBridge of the desktop front ends: there is no Android activity, so each call is
// logged, and answers set up beforehand are played back as ObjectMessages, at once or after a
// delay, the way the publisher's Android layer would answer.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ConsoleLog.h"
#include "core/JavaBridge.h"
#include "core/Settings.h"

namespace jr {

class DesktopJavaBridge final : public JavaBridge {
 public:
  using Post = std::function<void(ObjectMessage)>;
  /// Queues a message to be delivered after `delaySeconds` of unscaled time.
  using DelayedPost = std::function<void(ObjectMessage, double delaySeconds)>;

  struct Answer {
    ObjectMessage message;
    double delaySeconds = 0;        // unscaled seconds after the call
    bool argumentFromCall = false;  // the message carries the call's first argument
  };

  /// `post` queues a message to the world (EngineWorld::queueMessage); answers come at once.
  DesktopJavaBridge(ConsoleLog& log, Post post);
  DesktopJavaBridge(ConsoleLog& log, DelayedPost post) : log_(log), post_(std::move(post)) {}

  /// Logs "JavaBridge: <method>(<args>)" and posts the answers set for the method.
  bool call(const std::string& method, const std::vector<std::string>& args) override;
  /// After each call of `method`, `answer` is sent back as the publisher would.
  void addAnswer(const std::string& method, ObjectMessage answer);
  void addTimedAnswer(const std::string& method, Answer answer);

  /// The publisher's answers that the settings ask for (see assets/settings.json):
  /// "publisher.simulate" "true" turns them on; a rewarded video is answered with its event id
  /// to "publisher.rewardTarget" after "publisher.rewardDelaySeconds", a treasure-box request
  /// with "1001" to "publisher.boxTarget" after "publisher.boxDelaySeconds". Bad numbers are
  /// a warning and the default.
  void simulatePublisher(const Settings& settings);

 private:
  ConsoleLog& log_;
  DelayedPost post_;
  std::map<std::string, std::vector<Answer>> answers_;
};

}  // namespace jr
