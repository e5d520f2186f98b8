// Where the Android layer reports completed rewards: handlers registered by event id, called
// when a reward for that id arrives (by object message, or simulated by the ad component).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Core.h"

namespace jr {

class NativeMsgReceiver : public SceneScript {
 public:
  using Handler = std::function<void(const std::string&)>;

  /// Registers `processEvent` under `args`; false for an empty or already registered id.
  bool AddEvent(const std::string& args, Handler processEvent);
  /// False for an empty or unregistered id.
  bool RemoveEvent(const std::string& args);
  bool HasEvent(const std::string& args) const;
  /// Calls the handler of `args` with the id; the registration stays. False, with a warning,
  /// for an empty id or one without a handler.
  bool MsgProcess(const std::string& args);
  bool OnRewardedVideoAdSuccess(const std::string& args) { return MsgProcess(args); }
  bool OnBannerAdSuccess(const std::string& args) { return MsgProcess(args); }
  bool OnFullScreeAdSuccess(const std::string& args) { return MsgProcess(args); }

  /// The first live receiver of `world` whose object is active in the scene, or nullptr.
  static NativeMsgReceiver* findFirst(const World& world);
  /// True while `receiver` is a live receiver.
  static bool isLive(const NativeMsgReceiver* receiver);

  void onCreate();
  void onDestroy();

  static void describe(ClassTable<NativeMsgReceiver>& t);

 private:
  std::map<std::string, Handler, std::less<>> m_MsgDic;
  // Every receiver between its creation and its destruction, of every world, in creation
  // order. Not reset with a new world: two worlds may run side by side.
  static inline std::vector<NativeMsgReceiver*> live_;
};

}  // namespace jr
