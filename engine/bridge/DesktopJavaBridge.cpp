// DesktopJavaBridge: the log line lists the arguments separated by ", ".
#include "engine/bridge/DesktopJavaBridge.h"

#include <charconv>
#include <cmath>

namespace jr {

namespace {

// Logs each Java call and plays back prepared answers. addAnswer, addTimedAnswer and
// simulatePublisher fill answers_, keyed by method name, so they must run before the calls they
// are meant to answer. call() looks the method up and hands each stored answer, in the order
// added, to post_ with its delay. Without a post function, calls are only logged.
constexpr double kRewardDelaySeconds = 1.5;  // about what a short rewarded video takes
constexpr double kBoxDelaySeconds = 0.5;

double secondsSetting(const Settings& settings, ConsoleLog& log, const char* key, double fallback) {
  const std::string text = settings.get(key);
  if (text.empty()) return fallback;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must parse: "1.5s" stops at the "s" and falls back. from_chars also accepts
  // "inf" and "nan", which isfinite turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value < 0) {
    log.warning(std::string("JavaBridge: setting ") + key + " \"" + text +
                "\" is not a number of seconds; " + std::to_string(fallback) + " is used");
    return fallback;
  }
  return value;
}

}  // namespace

DesktopJavaBridge::DesktopJavaBridge(ConsoleLog& log, Post post) : log_(log) {
  // An empty post must leave post_ empty too. Wrapped in the lambda it would test as set, and
  // call() would then invoke an empty function, which throws.
  if (post) post_ = [post = std::move(post)](ObjectMessage m, double) { post(std::move(m)); };
}

bool DesktopJavaBridge::call(const std::string& method, const std::vector<std::string>& args) {
  std::string line = "JavaBridge: " + method + "(";
  for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
  log_.info(line + ")");
  auto it = answers_.find(method);
  if (it != answers_.end() && post_) {
    for (const Answer& answer : it->second) {
      // Works on a copy, because the stored answer is used again at the method's next call.
      ObjectMessage message = answer.message;
      if (answer.argumentFromCall) message.argument = args.empty() ? std::string() : args.front();
      post_(std::move(message), answer.delaySeconds);
    }
  }
  return true;
}

void DesktopJavaBridge::addAnswer(const std::string& method, ObjectMessage answer) {
  answers_[method].push_back({std::move(answer), 0, false});
}

void DesktopJavaBridge::addTimedAnswer(const std::string& method, Answer answer) {
  answers_[method].push_back(std::move(answer));
}

void DesktopJavaBridge::simulatePublisher(const Settings& settings) {
  // Only the exact text "true" turns this on; "True" or "1" leaves every call unanswered.
  if (settings.get("publisher.simulate") != "true") return;
  Answer reward;
  reward.message = {settings.get("publisher.rewardTarget", "SDK Root"), "OnRewardedVideoAdSuccess",
                    ""};
  reward.argumentFromCall = true;
  reward.delaySeconds =
      secondsSetting(settings, log_, "publisher.rewardDelaySeconds", kRewardDelaySeconds);
  addTimedAnswer("ShowRewardedVideoAd", reward);

  Answer box;
  box.message = {settings.get("publisher.boxTarget", "BoxUiManager"), "ShowBoxHanler", "1001"};
  box.delaySeconds = secondsSetting(settings, log_, "publisher.boxDelaySeconds", kBoxDelaySeconds);
  addTimedAnswer("BaoXiang", box);
  log_.info("JavaBridge: the publisher is simulated: rewards go to \"" + reward.message.objectName +
            "\", treasure boxes to \"" + box.message.objectName + "\"");
}

}  // namespace jr
