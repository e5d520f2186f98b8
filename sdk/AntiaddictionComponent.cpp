// The identity gate. Sections: start-up and stored state; the form's canvas and the scene
// hand-over; loading text and on-screen log; the identity routine (with the store request);
// the play-time polling.
#include "sdk/AntiaddictionComponent.h"

#include "sdk/AntiaddictionWire.h"
#include "sdk/BirthDate.h"
#include "sdk/EventComponent.h"
#include "sdk/ReferencePool.h"
#include "sdk/VerifiedEventArgs.h"

namespace jr {

bool AntiaddictionComponent::StartScreenLoads = false;
int AntiaddictionComponent::TodayOverride = 0;

namespace {

constexpr std::string_view kIdentityPath = "/lianzhuo/idcard";
constexpr std::string_view kStorePath = "/polymerization-tools/antiindulge/set-auth-status";
constexpr std::string_view kOnlineTimePath =
    "/polymerization-tools/antiindulge/game-duration-today";
constexpr std::string_view kDefaultIdentityHost = "https://identity.jetroad.invalid";
constexpr std::string_view kDefaultPublisherHost = "https://antiaddiction.jetroad.invalid";
constexpr float kPollPeriod = 20;     // seconds between play-time queries
constexpr float kLoadingStep = 0.6f;  // seconds between loading-text steps
constexpr int kMinutesNormalDay = 90;
constexpr int kMinutesHoliday = 180;

/// Disposes a request however the routine holding it ends, also when it is stopped waiting.
struct DisposeAtEnd {
  // Null when the identity host was refused and no request was made, hence the test in the
  // destructor.
  std::shared_ptr<WebRequest> request;
  ~DisposeAtEnd() {
    if (request) request->dispose();
  }
};

// Accepts exactly 32 hexadecimal digits in either case. identityRoutine only warns on a mismatch
// and still sends the request.
bool isHexCode(std::string_view code) {
  if (code.size() != 32) return false;
  for (char c : code)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

}  // namespace

// --- Start-up and stored state ----------------------------------------------------------

void AntiaddictionComponent::onCreate() {}

void AntiaddictionComponent::onDestroy() {}

void AntiaddictionComponent::beforeFirstFrame() {
  // Until this is set HoldsPlayer returns false, because verifiededNum has not been read from the
  // preferences yet.
  started_ = true;
  // With the gate off, no state is read and no form is made. LoadScene also hides the loading
  // panel here, as it passes m_Enable on.
  if (!m_Enable) {
    SplashTime = 0;
    if (CanvasSplash) CanvasSplash.setActive(false);
    LoadScene();
    CanvasLogEnable(false);
    return;
  }
  // Has to come before CheckVerifiedState, which then finds no stored state and reads the default
  // 0.
  if (m_ClearDataRuntime) DeleteKey();
  if (m_TestMode) {
    // Set before the callLater below, which takes the delay from SplashTime.
    SplashTime = 1;
    CanvasLogEnable(true);
  }
  if (CanvasSplash) CanvasSplash.setActive(true);
  CheckVerifiedState();
  if (text) text.object().setActive(m_TestMode);
  // Scheduled calls are given by name; describe registers HideSplash, UpdateText and
  // UpdateOnlineTime under the same strings, so a rename has to change both places.
  callLater("HideSplash", SplashTime);
  callRepeating("UpdateText", 0, kLoadingStep);
}

void AntiaddictionComponent::DeleteKey() {
  Preferences& prefs = world().preferences();
  prefs.deleteKey(kKeyVerified);
  prefs.deleteKey(kKeyIdentityNum);
  prefs.deleteKey(kKeyUserName);
  world().log().info("清空实名认证数据成功");
  AddText("清空实名认证数据成功");
}

// Turns the stored state into the start of the gate: an adult gets a hidden form, a minor a hidden
// form plus polling and the loading panel, an unverified player the visible form. It does not call
// LoadScene itself.
void AntiaddictionComponent::CheckVerifiedState() {
  world().log().info("检查认证状态.");
  verifiededNum = world().preferences().getInt(kKeyVerified, 0);
  std::string label;
  switch (verifiededNum) {
    case static_cast<int>(VerifiedState::Adult):
      StartVerifide(false);
      label = "成年";
      break;
    case static_cast<int>(VerifiedState::Underage):
      // The number must be back in the member before polling starts, since every play-time query
      // sends it as cardid.
      m_IdentityNum = world().preferences().getString(kKeyIdentityNum, "");
      StartVerifide(false);
      StartUpdateOnlineTime();
      if (Panel_Loading) Panel_Loading.setActive(true);
      label = "未成年";
      break;
    case static_cast<int>(VerifiedState::NotVerified):
      StartVerifide(true);
      label = "未认证";
      break;
    // An unknown stored value creates no form and leaves the label empty; HoldsPlayer does not
    // hold the player for it.
    default:
      break;
  }
  world().log().info("verifieded is:" + label);
  AddText("verifieded is:" + label);
}

// verifiededNum keeps the value CheckVerifiedState read and is not updated by identityRoutine. A
// player verified in this session is therefore still held until LoadScene sets letThrough_.
bool AntiaddictionComponent::HoldsPlayer() const {
  if (!started_ || !m_Enable || letThrough_) return false;
  return verifiededNum == static_cast<int>(VerifiedState::NotVerified) ||
         verifiededNum == static_cast<int>(VerifiedState::Underage);
}

// --- The form's canvas and the scene hand-over -------------------------------------------

void AntiaddictionComponent::StartVerifide(bool showVerifiedPanel) {
  // A canvas already found under this name is reused, so a later call only switches the form on or
  // off.
  SceneObject canvas = world().find("CanvasVerified");
  if (!canvas) {
    ObjectTemplate source = world().findTemplate("Ui/CanvasVerified");
    if (!source) {
      world().log().error("AntiaddictionComponent: no template \"Ui/CanvasVerified\"");
      return;
    }
    canvas = world().instantiate(source, Vec3{}, Quat{});
    // The name is what the lookup at the top of this method searches for on the next call.
    canvas.setName("CanvasVerified");
    // Parented first, so that the local position, rotation and scale set next are relative to this
    // object.
    canvas.setParent(object(), false);
    Pose placement = canvas.pose();
    placement.setLocalPosition(Vec3{});
    placement.setLocalRotation(Quat{});
    // A zero scale would hide the form in a renderer that scales interface elements.
    placement.setLocalScale(Vec3{1, 1, 1});
  }
  // Only the first child, the form, is switched; the canvas object itself is left as it is.
  if (canvas.childCount() > 0) canvas.child(0).setActive(showVerifiedPanel);

  SceneObject events = world().find("EventSystem");
  if (!events) {
    if (ObjectTemplate source = world().findTemplate("Ui/EventSystem")) {
      events = world().instantiate(source);
      events.setName("EventSystem");
    }
  }
  // An event system that was already in the scene is moved under this object too, not only a new
  // one.
  if (events) events.setParent(object(), false);
}

void AntiaddictionComponent::LoadScene() {
  // Runs before the early return, so a repeated call still updates the panel although it loads
  // nothing.
  ShowLoadingPanel(m_Enable);
  if (letThrough_) return;  // the player is in already; the scene is never loaded twice
  // Set before the StartScreenLoads return, because a waiting start screen learns through
  // HoldsPlayer that it may go on.
  letThrough_ = true;
  // A start screen that loads build index 1 waits for HoldsPlayer to turn false instead.
  if (StartScreenLoads) return;
  if (!world().scenes().replaceScene(1))
    world().log().warning(
        "请确保游戏正式场景在BuildSetting中的索引为1.\r\n错误信息：no scene at build index 1");
}

void AntiaddictionComponent::ShowLoadingPanel(bool show) {
  if (Panel_Loading) Panel_Loading.setActive(show);
}

void AntiaddictionComponent::CanvasLogEnable(bool enable) {
  if (!text) return;
  // The log's canvas is expected two levels above the text object; with a shorter parent chain
  // nothing is switched.
  SceneObject canvas = text.object().parent();
  if (canvas) canvas = canvas.parent();
  if (canvas) canvas.setActive(enable);
}

void AntiaddictionComponent::HideSplash() {
  world().log().info("隐藏Splash");
  if (CanvasSplash) CanvasSplash.setActive(false);
}

// --- Loading text and on-screen log -------------------------------------------------------

void AntiaddictionComponent::UpdateText() {
  // While the panel is hidden the index stands still, so the animation resumes where it stopped.
  if (!Panel_Loading || !Panel_Loading.activeInHierarchy()) return;
  // Three characters and one to five dots: 4, 5, 6, 7, 8, 4, ... characters.
  ++m_LoadingStrIndex;
  // The string has 9 characters, so the limit is 8: an index of 9 wraps to 4, and the sixth dot is
  // never shown.
  if (m_LoadingStrIndex > characterCount(m_LoadingString) - 1) m_LoadingStrIndex = 4;
  if (m_TextLoading) m_TextLoading->text = firstCharacters(m_LoadingString, m_LoadingStrIndex);
}

void AntiaddictionComponent::AddText(const std::string& value) {
  if (!text) return;
  // A text of no or one character counts as empty and is replaced; longer text gets the new line
  // appended.
  if (characterCount(text->text) > 1)
    text->text += "\r\n" + value;
  else
    text->text = value;
}

// Takes ownership of the event arguments: they move on to the event component or, when there is
// none, back to the reference pool.
template <class T>
void AntiaddictionComponent::fire(std::unique_ptr<T> args) {
  if (!EventComponent::Instance) {
    world().log().warning("AntiaddictionComponent: no event component; event " +
                          std::to_string(T::EventId) + " is dropped");
    ReferencePool::Release(std::move(args));
    return;
  }
  EventComponent::Instance->Fire(this, std::move(args));
}

// Trailing slashes are removed because the path constants begin with one. A setting made only of
// slashes ends up empty and then fails the callers' https test.
std::string AntiaddictionComponent::host(std::string_view setting,
                                         std::string_view fallback) const {
  std::string where = world().settings().get(setting, fallback);
  while (where.ends_with('/')) where.pop_back();
  return where;
}

std::chrono::year_month_day AntiaddictionComponent::today() const {
  // Splits the digits of YYYYMMDD: dividing by 10000 leaves the year, dividing by 100 and taking
  // the remainder of 100 gives the month, and the last remainder is the day.
  if (TodayOverride > 0) {
    using namespace std::chrono;
    return year_month_day{year(TodayOverride / 10000),
                          month(static_cast<unsigned>(TodayOverride / 100 % 100)),
                          day(static_cast<unsigned>(TodayOverride % 100))};
  }
  return todayInChina();
}

// --- The identity routine -------------------------------------------------------------------

void AntiaddictionComponent::VerifiedIdentity(const std::string& userName,
                                              const std::string& identityNum) {
  // Ends an identity check still under way, so two checks cannot both report a result. A play-time
  // query that is waiting stops as well; DisposeAtEnd disposes the request of either.
  stopAllRoutines();
  try {
    startRoutine(identityRoutine(userName, identityNum));
  } catch (const std::exception& e) {
    AddText(std::string("开始认证时出错：") + e.what());
  }
}

// Runs in order: identity request, match test, store request, birthday, age test. Each early exit
// fires VerifiedFailedEventArgs first, and a new step that can fail has to do the same.
// Preferences are written only once the birthday has been read. The parameters are taken by value
// because the routine outlives the call that started it, and references could dangle across
// co_await.
TimedRoutine AntiaddictionComponent::identityRoutine(std::string userName,
                                                     std::string identityNum) {
  AddText("开始向阿里验证信息");
  const std::string identityHost = host(kIdentityHostSetting, kDefaultIdentityHost);
  const std::string code = world().settings().get(kIdentityCodeSetting);
  const std::string scheme = world().settings().get(kIdentitySchemeSetting, "AccessCode");
  if (!isHexCode(code))
    world().log().warning("AntiaddictionComponent: setting \"" + std::string(kIdentityCodeSetting) +
                          "\" is not a 32-character hexadecimal code");
  // Both values are escaped: a number as typed could otherwise add to the query.
  const std::string url = identityHost + std::string(kIdentityPath) +
                          "?cardno=" + escapeQueryValue(identityNum) +
                          "&name=" + escapeQueryValue(userName);
  AddText("开始请求......");
  std::shared_ptr<WebRequest> request;
  // The query carries the name and number and the header the access code, so nothing is sent to a
  // host without https. The null request then takes the network error path below.
  if (identityHost.starts_with("https://")) {
    request = world().web().get(url, {{"Authorization", scheme + " " + code}});
  }
  DisposeAtEnd disposeIdentity{request};
  if (request) {
    co_await waitUntilDone(request);
  } else {
    world().log().warning("AntiaddictionComponent: setting \"" + std::string(kIdentityHostSetting) +
                          "\" is not an https:// address; the identity check is not sent");
  }
  // The null test has to stay first, as the result is read through the same pointer.
  if (!request || request->result() != WebResult::Success) {
    fire(ReferencePool::Acquire<VerifiedFailedEventArgs>());
    AddText("网络错误");
    world().log().info("网络错误.");
    co_return;
  }
  const std::string answer = request->text();
  AddText("下载信息是：" + maskPersonal(answer));
  AddText("开始解析数据");
  std::string problem;
  std::optional<ALiRes> res = parseALiRes(answer, problem);
  if (!res) {
    AddText("aLiRes is null.--->>>null");
    world().log().info("网络错误.");
    // Without an event the confirm button would stay disabled for good.
    fire(ReferencePool::Acquire<VerifiedFailedEventArgs>());
    co_return;
  }
  // Only this exact text ("match") counts as verified; resp.code is not consulted.
  if (res->resp.desc.empty() || res->resp.desc != "匹配") {
    AddText("身份验证失败,进入游客模式");
    world().log().info("身份验证失败,进入游客模式");
    fire(ReferencePool::Acquire<VerifiedFailedEventArgs>());
    co_return;
  }
  AddText("验证成功第一步：储存信息到远端");
  const std::string birthdayText = res->data.birthday;

  // The store request; its outcome does not change what follows.
  PlayerInfo info{std::string(kGameId), identityNum, userName};
  const std::string publisherHost = host(kPublisherHostSetting, kDefaultPublisherHost);
  AddText("发送储存请求");
  if (publisherHost.starts_with("https://")) {
    std::shared_ptr<WebRequest> store =
        world().web().post(publisherHost + std::string(kStorePath), toJson(info),
                           {{"Content-Type", "application/json;charset=utf-8"}});
    // Lives in this inner block, so the store request is disposed before the birthday is handled.
    DisposeAtEnd disposeStore{store};
    co_await waitUntilDone(store);
    if (store->result() == WebResult::ConnectionError || store->result() == WebResult::Disposed) {
      world().log().info(store->error());
      AddText("网络错误....");
    } else {
      world().log().info("Form upload complete! data Is:" + maskPersonal(store->text()));
      AddText("远端存储数据成功.");
    }
  } else {
    world().log().warning("AntiaddictionComponent: setting \"" +
                          std::string(kPublisherHostSetting) +
                          "\" is not an https:// address; the store request is not sent");
    AddText("网络错误....");
  }

  // Read only after the store request has finished; an unreadable birthday still fails the check,
  // and nothing is saved locally.
  std::optional<std::chrono::year_month_day> birthday = parseBirthday(birthdayText);
  if (!birthday) {
    world().log().warning("AntiaddictionComponent: the identity service's birthday is not a date");
    AddText("身份验证失败,进入游客模式");
    fire(ReferencePool::Acquire<VerifiedFailedEventArgs>());
    co_return;
  }
  // The member serves the polling started below, the preference the next start, when
  // CheckVerifiedState reads it back for a minor.
  m_IdentityNum = identityNum;
  world().preferences().setString(kKeyIdentityNum, identityNum);
  AddText("验证成功第二步：本地处理");
  if (!isAdultOn(*birthday, today())) {
    AddText("验证成功,未成年.");
    fire(ReferencePool::Acquire<VerifiedUnderageEventArgs>());
    world().preferences().setInt(kKeyVerified, static_cast<int>(VerifiedState::Underage));
    StartUpdateOnlineTime();
  } else {
    AddText("验证成功,成年.");
    fire(ReferencePool::Acquire<VerifiedAdultEventArgs>());
    world().preferences().setInt(kKeyVerified, static_cast<int>(VerifiedState::Adult));
  }
}

// --- Play-time polling ---------------------------------------------------------------------

void AntiaddictionComponent::StartUpdateOnlineTime() {
  // Cancels the earlier schedule, so polling begun at start and again after an identity check does
  // not run twice.
  cancelCalls("UpdateOnlineTime");
  callRepeating("UpdateOnlineTime", 0, kPollPeriod);
}

// Each tick starts its own routine without waiting for the one before.
void AntiaddictionComponent::UpdateOnlineTime() { startRoutine(onlineTimeRoutine()); }

TimedRoutine AntiaddictionComponent::onlineTimeRoutine() {
  const std::string publisherHost = host(kPublisherHostSetting, kDefaultPublisherHost);
  if (!publisherHost.starts_with("https://")) {
    world().log().info("Error:setting \"" + std::string(kPublisherHostSetting) +
                       "\" is not an https:// address");
    // Ends this query only; the repeating call stays scheduled and tests the setting again on its
    // next tick.
    co_return;
  }
  std::shared_ptr<WebRequest> request = world().web().get(
      publisherHost + std::string(kOnlineTimePath) + "?gameid=" + std::string(kGameId) +
      "&cardid=" + escapeQueryValue(m_IdentityNum));
  DisposeAtEnd disposeAtEnd{request};
  co_await waitUntilDone(request);
  if (request->result() != WebResult::Success) {
    // On a protocol error the server did answer, so its HTTP status is logged; otherwise the
    // request's own error text is.
    world().log().info("Error:" + (request->result() == WebResult::ProtocolError
                                       ? "HTTP " + std::to_string(request->status())
                                       : request->error()));
    co_return;
  }
  // A malformed answer ends up as a log line here, so it costs one poll and the next tick asks
  // again.
  try {
    AddText("请求的数据是：" + maskPersonal(request->text()));
    std::string problem;
    std::optional<UserOnlineResult> res = parseUserOnlineResult(request->text(), problem);
    if (!res) throw std::runtime_error("the play-time answer is " + problem);
    // The curfew is tested before the content and the tips. If the first answer falls in it,
    // isFirstGet stays false and the tips wait for a later answer that allows play.
    if (res->can_play != 1) {
      AddText("宵禁");
      auto quit = ReferencePool::Acquire<VerifiedQuitGameArgs>();
      quit->IsOnlineTimeup = false;
      fire(std::move(quit));
      co_return;
    }
    if (!res->content) throw std::runtime_error("the play-time answer has no \"content\"");
    const bool holiday = res->is_holiday == 1;
    canPlayTime = holiday ? kMinutesHoliday : kMinutesNormalDay;
    // Milliseconds to whole minutes, rounded down: 5399999 gives 89, still under the normal 90,
    // and 5400000 gives 90, which reaches the limit.
    const int played = res->content->duration_today / 60000;
    // The flag is true once the tips have been sent, so they are sent once. With 30 minutes played
    // on a normal day LeftTime is 90 - 30 = 60.
    if (!isFirstGet) {
      AddText("第一次运行");
      auto tips = ReferencePool::Acquire<VerifiedTipsArgs>();
      tips->LeftTime = canPlayTime - played;
      tips->IsHoliday = holiday;
      fire(std::move(tips));
      isFirstGet = true;
    }
    // Tested on every answer, the first included, so the quit event is fired again at each poll
    // once the limit is reached.
    if (played >= canPlayTime) {
      AddText("到时间上限,弹出退出弹窗");
      auto quit = ReferencePool::Acquire<VerifiedQuitGameArgs>();
      quit->IsOnlineTimeup = true;
      fire(std::move(quit));
    }
  } catch (const std::exception& e) {
    world().log().error(std::string("error:") + e.what());
  }
}

// started_ and letThrough_ are not registered here; they are run state of the gate, not settings.
void AntiaddictionComponent::describe(ClassTable<AntiaddictionComponent>& t) {
  t.field(JR_MEMBER(m_IdentityNum));
  t.field(JR_MEMBER(isFirstGet));
  t.field(JR_MEMBER(canPlayTime));
  t.field(JR_MEMBER(verifiededNum));
  t.field(JR_MEMBER(text));
  t.field(JR_MEMBER(m_TestMode));
  t.field(JR_MEMBER(m_ClearDataRuntime));
  t.field(JR_MEMBER(m_Enable));
  t.field(JR_MEMBER(Panel_Loading));
  t.field(JR_MEMBER(m_TextLoading));
  t.field(JR_MEMBER(m_LoadingStrIndex));
  t.field(JR_MEMBER(SplashTime));
  t.field(JR_MEMBER(CanvasSplash));
  t.staticField(JR_MEMBER(StartScreenLoads), false);
  t.staticField(JR_MEMBER(TodayOverride), 0);
  t.operation("LoadScene", &AntiaddictionComponent::LoadScene);
  t.operation("DeleteKey", &AntiaddictionComponent::DeleteKey);
  t.operation("CheckVerifiedState", &AntiaddictionComponent::CheckVerifiedState);
  t.operation("StartUpdateOnlineTime", &AntiaddictionComponent::StartUpdateOnlineTime);
  t.operation("UpdateOnlineTime", &AntiaddictionComponent::UpdateOnlineTime);
  t.operation("HideSplash", &AntiaddictionComponent::HideSplash);
  t.operation("UpdateText", &AntiaddictionComponent::UpdateText);
}

}  // namespace jr
