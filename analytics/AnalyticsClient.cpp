// The analytics hit client: preparation before the first frame, the three hit types, and
// the routine that holds each request until it is done.
#include "analytics/AnalyticsClient.h"

#include "analytics/ClientId.h"

namespace jr {

AnalyticsClient* AnalyticsClient::Instance = nullptr;

void AnalyticsClient::describe(ClassTable<AnalyticsClient>& t) {
  t.field(JR_MEMBER(AppName));
  t.field(JR_MEMBER(PropertyID));
  t.field(JR_MEMBER(BundleID));
  t.field(JR_MEMBER(AppVersion));
  t.staticField(JR_MEMBER(Instance), nullptr);
  t.field(JR_MEMBER(screenResolution));
  t.field(JR_MEMBER(clientID));
  t.field(JR_MEMBER(userLanguage));
  t.operation("LogScreen", &AnalyticsClient::LogScreen);
}

// The first client created takes the slot; a later one leaves it alone, yet still sends its own
// hits when called directly.
void AnalyticsClient::onCreate() {
  if (!Instance) Instance = this;
}

// Only the registered client clears the slot, so destroying a second one leaves the first
// reachable. No surviving client is promoted here.
void AnalyticsClient::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AnalyticsClient::beforeFirstFrame() {
  const Screen& screen = world().screen();
  screenResolution = std::to_string(screen.width) + "x" + std::to_string(screen.height);
  // The installation's random id; an empty cid would make the endpoint drop every hit.
  clientID = clientIdOf(world().preferences());
  // HitUrl inserts these four as they are, so they are escaped here, exactly once. A second pass
  // would escape the escapes: "My Game" gives "My+Game", then "My%2bGame".
  AppName = escapeHitText(AppName);
  PropertyID = escapeHitText(PropertyID);
  BundleID = escapeHitText(BundleID);
  AppVersion = escapeHitText(AppVersion);
  userLanguage = world().app().systemLanguage();
  for (char& c : userLanguage)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');

  std::string where = endpoint();
  if (!where.starts_with("http://") && !where.starts_with("https://"))
    world().log().warning("AnalyticsClient: setting \"" + std::string(kEndpointSetting) +
                          "\" is \"" + where +
                          "\", not an http:// or https:// address; hits will fail");
  // Comes last because the hit carries the resolution, client id, language and escaped fields set
  // above.
  LogScreen("Start");
}

void AnalyticsClient::LogScreen(const std::string& title) {
  // HitUrl holds only views, so this local must outlive the URL building below.
  std::string where = endpoint();
  send(hitUrl(where).screenView(title));
}

void AnalyticsClient::LogEvent(const std::string& titleCat, const std::string& titleAction,
                               const std::string& titleLabel, std::int32_t value) {
  std::string where = endpoint();
  send(hitUrl(where).event(titleCat, titleAction, titleLabel, value));
}

void AnalyticsClient::LogError(const std::string& description, bool isFatal) {
  std::string where = endpoint();
  send(hitUrl(where).exception(description, isFatal));
}

// Taking the shared pointer by value keeps the request alive in the coroutine while it waits;
// dispose follows only once it is done.
TimedRoutine AnalyticsClient::Process(std::shared_ptr<WebRequest> www) {
  co_await waitUntilDone(www);
  www->dispose();
}

bool AnalyticsClient::sendEvent(World& world, const std::string& titleCat,
                                const std::string& titleAction, const std::string& titleLabel,
                                int value) {
  if (!Instance) {
    world.log().warning("AnalyticsClient: no client registered; event dropped");
    return false;
  }
  Instance->LogEvent(titleCat, titleAction, titleLabel, value);
  return true;
}

std::string AnalyticsClient::endpoint() const {
  std::string where = world().settings().get(kEndpointSetting, kDefaultEndpoint);
  while (where.ends_with('/')) where.pop_back();  // the path "/collect" brings its own slash
  return where;
}

HitUrl AnalyticsClient::hitUrl(std::string_view where) const {
  // Positional, in HitUrl's declaration order. All eight are string views, so two swapped values
  // would still compile and land under the wrong query keys.
  return {where,      userLanguage, screenResolution, AppName,
          PropertyID, BundleID,     clientID,         AppVersion};
}

void AnalyticsClient::send(const std::string& url) {
  // Each hit gets its own request and routine, so callers don't wait for the answer.
  startRoutine(Process(world().web().getStatusOnly(url)));
}

}  // namespace jr
