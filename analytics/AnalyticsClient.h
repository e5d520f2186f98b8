// The analytics hit client: reports screen views, events and exceptions to the measurement
// endpoint as HTTP GET hits, one request each, and ignores the answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "analytics/HitUrl.h"
#include "core/Core.h"

namespace jr {

class AnalyticsClient : public SceneScript {
 public:
  std::string AppName = "App Name Here";            // query key an
  std::string PropertyID = "UA-000000000";          // analytics property, query key tid
  std::string BundleID = "com.velmoc.AppNameHere";  // application id, query key aid
  std::string AppVersion = "1.00";                  // query key av
  static AnalyticsClient* Instance;                 // the first live client; null when none
  std::string screenResolution;                     // "<width>x<height>" in pixels
  std::string clientID;                             // query key cid; the kept UUID
  std::string userLanguage;                         // system language, lower case

  /// The setting that holds the endpoint's scheme and host, and its default.
  static constexpr std::string_view kEndpointSetting = "analytics.endpoint";
  static constexpr std::string_view kDefaultEndpoint = "http://analytics.jetroad.invalid";

  void LogScreen(const std::string& title);
  void LogEvent(const std::string& titleCat, const std::string& titleAction,
                const std::string& titleLabel, std::int32_t value);
  void LogError(const std::string& description, bool isFatal);
  /// Waits until the request is done, then disposes it; nothing reads the answer.
  TimedRoutine Process(std::shared_ptr<WebRequest> www);

  /// An event through Instance; without a registered client the event is dropped with a
  /// warning on `world`'s log and the result is false.
  static bool sendEvent(World& world, const std::string& titleCat, const std::string& titleAction,
                        const std::string& titleLabel, int value);

  void onCreate();
  void beforeFirstFrame();
  void onDestroy();

  static void describe(ClassTable<AnalyticsClient>& t);

 private:
  HitUrl hitUrl(std::string_view endpoint) const;
  std::string endpoint() const;
  void send(const std::string& url);
};

}  // namespace jr
