// The device and the application: screen size, sleep, quitting, opening URLs, language.
#pragma once

#include <string>
#include <vector>

namespace jr {

constexpr int kNeverSleep = -1;

struct Screen {
  int width = 1280;   // pixels
  int height = 720;
  int sleepTimeout = 0;  // seconds, or kNeverSleep
  float dpi = 160;
};

class Application {
 public:
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Asks the device to open a URL in its browser or store; front ends read the list.
  void openUrl(const std::string& url) { openedUrls_.push_back(url); }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  /// The system language as a lower-case English name ("english", "chinesesimplified", ...).
  const std::string& systemLanguage() const { return language_; }
  void setSystemLanguage(std::string language) { language_ = std::move(language); }
  void reset() { *this = Application{}; }

 private:
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
  std::string language_ = "english";
};

}  // namespace jr
