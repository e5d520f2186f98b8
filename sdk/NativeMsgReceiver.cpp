/*
 * Keeps one handler for each reward id and runs it when a message brings that id. The operations
 * named in describe all end in MsgProcess, whichever kind of ad was shown. The static live_ list,
 * filled by onCreate and emptied by onDestroy, is what findFirst and isLive search.
 */
#include "sdk/NativeMsgReceiver.h"

#include <algorithm>

namespace jr {

bool NativeMsgReceiver::AddEvent(const std::string& args, Handler processEvent) {
  // The first registration wins: to replace a handler, remove it first.
  if (args.empty() || HasEvent(args)) return false;
  m_MsgDic.emplace(args, std::move(processEvent));
  return true;
}

bool NativeMsgReceiver::RemoveEvent(const std::string& args) {
  if (args.empty()) return false;
  return m_MsgDic.erase(args) > 0;
}

bool NativeMsgReceiver::HasEvent(const std::string& args) const {
  return !args.empty() && m_MsgDic.contains(args);
}

bool NativeMsgReceiver::MsgProcess(const std::string& args) {
  if (args.empty()) {
    world().log().warning("发放奖励【null or empty】失败.");
    return false;
  }
  auto it = m_MsgDic.find(args);
  if (it == m_MsgDic.end()) {
    world().log().warning("发放奖励" + args + "失败.");
    return false;
  }
  // A copy: the handler may remove its own registration while it runs.
  Handler handler = it->second;
  // An id registered with an empty handler still counts as processed and returns true.
  if (handler) handler(args);
  return true;
}

NativeMsgReceiver* NativeMsgReceiver::findFirst(const World& world) {
  for (NativeMsgReceiver* receiver : live_)
    if (&receiver->world() == &world && receiver->object().activeInHierarchy()) return receiver;
  return nullptr;
}

bool NativeMsgReceiver::isLive(const NativeMsgReceiver* receiver) {
  // Only addresses are compared, so a pointer kept past its receiver's destruction can be tested
  // without being read through.
  return receiver && std::find(live_.begin(), live_.end(), receiver) != live_.end();
}

void NativeMsgReceiver::onCreate() { live_.push_back(this); }

void NativeMsgReceiver::onDestroy() { std::erase(live_, this); }

void NativeMsgReceiver::describe(ClassTable<NativeMsgReceiver>& t) {
  t.operation("MsgProcess", &NativeMsgReceiver::MsgProcess);
  t.operation("OnRewardedVideoAdSuccess", &NativeMsgReceiver::OnRewardedVideoAdSuccess);
  t.operation("OnBannerAdSuccess", &NativeMsgReceiver::OnBannerAdSuccess);
  t.operation("OnFullScreeAdSuccess", &NativeMsgReceiver::OnFullScreeAdSuccess);
}

}  // namespace jr
