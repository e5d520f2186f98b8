/*
 * Turns ad and service requests into calls by method name on one platform object, and brings
 * completed rewards back through a message receiver in the scene. choosePlatform creates that
 * object at onCreate and again in Init; while there is none, as with the Ios type, a request logs
 * a warning and returns false. Init must run for a receiver to be added, and it needs an active
 * "SDK Root" object for that. The cached receiver is only reached through NativeMsgReceiver(),
 * which checks it on each use.
 */
#include "sdk/AdComponent.h"

#include "sdk/GameEntry.h"
#include "sdk/PlatformAndroid.h"

namespace jr {

namespace {
const char* yesNo(bool on) { return on ? "true" : "false"; }
}  // namespace

bool AdComponent::request(const std::string& method, const Args& args) {
  if (!m_CurrentGamePlatform) {
    world().log().warning("AdComponent: no native platform for " +
                          std::string(appPlatformName(m_CurrentPlatformType)) + "; \"" + method +
                          "\" is not called");
    return false;
  }
  return m_CurrentGamePlatform->call(method, args);
}

bool AdComponent::ShowInterstitialAd(const Args& args) {
  return request("ShowInterstitialAd", args);
}

bool AdComponent::BaoXiang(const Args&) { return request("BaoXiang", {}); }

// The simulated reward does not depend on the native call: it is delivered even when that call
// fails, while the result still reports the native call alone. Without arguments the delivered id
// is empty.
bool AdComponent::ShowRewardedVideoAd(const Args& args) {
  bool called = request("ShowRewardedVideoAd", args);
  if (m_SimulatedRewards) {
    std::string id = args.empty() ? std::string() : args.front();
    // The type needs its jr:: prefix here because the member function of the same name hides it
    // inside the class.
    if (jr::NativeMsgReceiver* receiver = NativeMsgReceiver())
      receiver->MsgProcess(id);
    else
      world().log().warning("AdComponent: no NativeMsgReceiver for the simulated reward \"" + id +
                            "\"");
  }
  return called;
}

bool AdComponent::PrivacyPolicy(const Args& args) { return request("PrivacyPolicy", args); }

bool AdComponent::ContactCustomerService(const Args& args) { return request("ShowContact", args); }

bool AdComponent::MoreWonderful(const Args& args) { return request("MoreWonderful", args); }

bool AdComponent::CleanPackageData(const Args& args) { return request("CleanPackageData", args); }

void AdComponent::choosePlatform() {
  // Pc shares the Android implementation; for other types the pointer is left as it was.
  if (m_CurrentPlatformType == AppPlatform::Pc || m_CurrentPlatformType == AppPlatform::Android)
    m_CurrentGamePlatform = std::make_shared<PlatformAndroid>(world());
}

void AdComponent::Init() {
  ConsoleLog& log = world().log();
  log.info(std::string("白包：") + yesNo(m_WhitePackage));
  log.info(std::string("模拟发送奖励：") + yesNo(m_SimulatedRewards));
  log.info("当前游戏发布平台：" + std::string(appPlatformName(m_CurrentPlatformType)));
  log.info("当前游戏运营平台：" + gamePlatformName(m_CurrentGamePlatformType));
  choosePlatform();
  // Makes a repeated Init harmless: a receiver already in this world is kept, not doubled.
  if (NativeMsgReceiver()) {
    log.info("已有NativeMsgReceiver,无需再次添加.");
    return;
  }
  SceneObject root = world().find("SDK Root");
  if (!root) {
    log.warning("AdComponent: no active object \"SDK Root\" to add a NativeMsgReceiver to");
    return;
  }
  m_NativeMsgReceiver = world().addScript<jr::NativeMsgReceiver>(root);
  log.info("添加NativeMsgReceiver到SDK Root.");
}

jr::NativeMsgReceiver* AdComponent::NativeMsgReceiver() {
  // The liveness test comes first, since a destroyed receiver must not be asked for its world.
  if (!jr::NativeMsgReceiver::isLive(m_NativeMsgReceiver) ||
      &m_NativeMsgReceiver->world() != &world())
    m_NativeMsgReceiver = jr::NativeMsgReceiver::findFirst(world());
  return m_NativeMsgReceiver;
}

// Requests can be made before Init: the native platform is chosen by the same rule at once.
void AdComponent::onCreate() { choosePlatform(); }

void AdComponent::onDestroy() {
  // Clears the shared pointer only if it still names this component, so another one registered
  // there stays.
  if (GameEntry::Ad == this) GameEntry::Ad = nullptr;
}

void AdComponent::describe(ClassTable<AdComponent>& t) {
  t.field(JR_MEMBER(m_CurrentPlatformType));
  t.field(JR_MEMBER(m_CurrentGamePlatformType));
  t.field(JR_MEMBER(m_SimulatedRewards));
  t.field(JR_MEMBER(m_WhitePackage));
  t.operation("Init", &AdComponent::Init);
}

}  // namespace jr
