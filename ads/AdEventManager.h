// The registry of reward callbacks: each event id is registered with the SDK's message
// receiver, and its callback runs when the Android side reports the reward for that id.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "ads/AutoEvent.h"
#include "core/Core.h"

namespace jr {

class AdEventManager : public SceneScript {
 public:
  static inline std::mutex SyncRoot;                      // guards the creation of the instance
  static inline std::atomic<AdEventManager*> instance{};  // the single registry

  /// The fixed id under which PostReward registers its callback.
  static constexpr const char* kPostRewardId = "1145141919810";

  /// The registry of `world`, made on first use on an object that survives scene loads.
  static AdEventManager& Instance(World& world);
  /// A new event with a fresh id and `action`, registered.
  static std::shared_ptr<AutoEvent> AcquireEvent(World& world, AutoEvent::Callback action);
  static void ReleaseEvent(World& world, const AutoEvent& event);
  static void ReleaseEvent(World& world, const std::string& eventId);
  /// Registers `action` under the fixed id (replacing an earlier one) and asks for a rewarded
  /// video for it; an empty action does nothing.
  static void PostReward(World& world, AutoEvent::Callback action);

  std::shared_ptr<AutoEvent> InternalAcquireEvent(AutoEvent::Callback action);
  std::shared_ptr<AutoEvent> InternalEvent(std::shared_ptr<AutoEvent> event);
  void InternalReleaseEvent(const std::string& eventId);
  void InternalReleaseEvent(const AutoEvent& event) { InternalReleaseEvent(event.EventId); }

  bool holds(const std::string& eventId) const { return events.contains(eventId); }
  size_t eventCount() const { return events.size(); }

  void onCreate();
  void onEnabled();
  void onDisabled();
  void onDestroy();

  static void describe(ClassTable<AdEventManager>& t);

 private:
  std::map<std::string, std::shared_ptr<AutoEvent>> events;
};

}  // namespace jr
