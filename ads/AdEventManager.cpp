/*
 * Keeps one registry per live world that ties an event id to a callback and to a handler in the
 * SDK's message receiver. An event is stored in the map first and then registered with the
 * receiver; when the receiver reports that id, the handler runs the event's Action. Running it
 * does not unregister the event: it stays until it is released, replaced under the same id, or the
 * registry is disabled. The static entry points go through Instance, which creates the registry
 * when needed.
 */
#include "ads/AdEventManager.h"

#include <vector>

#include "ads/AdUtils.h"
#include "sdk/AdComponent.h"
#include "sdk/GameEntry.h"
#include "sdk/NativeMsgReceiver.h"

namespace jr {

namespace {

constexpr Rgba kGreen{0, 1, 0, 1};
constexpr Rgba kRed{1, 0, 0, 1};
constexpr Rgba kCyan{0, 1, 1, 1};
constexpr Rgba kMagenta{1, 0, 1, 1};

NativeMsgReceiver* receiverOf() {
  return GameEntry::Ad ? GameEntry::Ad->NativeMsgReceiver() : nullptr;
}

std::string outcome(bool ok) {
  return AdUtils::SetColor(ok ? "success" : "failure", ok ? kGreen : kRed);
}

/// The live instance when it belongs to `world`.
AdEventManager* instanceOf(World& world) {
  // An instance left by another world counts as none, so the caller makes or adopts one for its
  // own world.
  AdEventManager* current = AdEventManager::instance.load();
  return current && &current->world() == &world ? current : nullptr;
}

}  // namespace

AdEventManager& AdEventManager::Instance(World& world) {
  if (AdEventManager* current = instanceOf(world)) return *current;
  std::lock_guard<std::mutex> guard(SyncRoot);
  // Checked again under the lock, so that two first uses never make two registries.
  if (AdEventManager* current = instanceOf(world)) return *current;
  SceneObject object = world.createObject("AdEventManager");
  object.keepAcrossSceneLoads();
  AdEventManager* made = world.addScript<AdEventManager>(object);
  instance.store(made);
  return *made;
}

std::shared_ptr<AutoEvent> AdEventManager::AcquireEvent(World& world, AutoEvent::Callback action) {
  return Instance(world).InternalAcquireEvent(std::move(action));
}

void AdEventManager::ReleaseEvent(World& world, const AutoEvent& event) {
  Instance(world).InternalReleaseEvent(event);
}

void AdEventManager::ReleaseEvent(World& world, const std::string& eventId) {
  Instance(world).InternalReleaseEvent(eventId);
}

void AdEventManager::PostReward(World& world, AutoEvent::Callback action) {
  if (!action) return;
  auto event = std::make_shared<AutoEvent>(world, std::move(action));
  // Set before InternalEvent, which uses EventId as the map key and as the id given to the
  // receiver.
  event->EventId = kPostRewardId;
  // Registered before the video is requested, so that the handler is already in place when the
  // reward is reported.
  Instance(world).InternalEvent(event);
  event->PostEvent();
}

std::shared_ptr<AutoEvent> AdEventManager::InternalAcquireEvent(AutoEvent::Callback action) {
  return InternalEvent(std::make_shared<AutoEvent>(world(), std::move(action)));
}

std::shared_ptr<AutoEvent> AdEventManager::InternalEvent(std::shared_ptr<AutoEvent> event) {
  const std::string id = event->EventId;
  // A reused id is fully released first, which also takes the old handler out of the receiver. Two
  // PostReward calls in a row therefore leave only the second callback registered.
  if (events.contains(id)) InternalReleaseEvent(id);
  events[id] = event;
  // Stays false without a receiver; the event is still kept in the map and returned, and the log
  // line reports a failure.
  bool added = false;
  if (NativeMsgReceiver* receiver = receiverOf()) {
    // The handler holds the event weakly: once released, a late reward runs nothing.
    std::weak_ptr<AutoEvent> weak = event;
    added = receiver->AddEvent(id, [weak](const std::string& reported) {
      // The local shared pointer keeps the event alive while Action runs, even if Action releases
      // this very event.
      std::shared_ptr<AutoEvent> held = weak.lock();
      if (held && reported == held->EventId && held->Action) held->Action();
    });
  }
  AdUtils::Log(world(), AdUtils::SetColor("event:" + id + " register " + outcome(added), kCyan));
  return event;
}

void AdEventManager::InternalReleaseEvent(const std::string& eventId) {
  auto it = events.find(eventId);
  // An id that is unknown or already released ends here, without a call to the receiver or a log
  // line.
  if (it == events.end()) return;
  events.erase(it);
  NativeMsgReceiver* receiver = receiverOf();
  const bool removed = receiver && receiver->RemoveEvent(eventId);
  AdUtils::Log(world(),
               AdUtils::SetColor("event:" + eventId + " unregister " + outcome(removed), kMagenta));
}

void AdEventManager::onCreate() {
  // A registry placed in a scene serves as the instance when there is none yet.
  if (!instanceOf(world())) instance.store(this);
}

void AdEventManager::onEnabled() { events.clear(); }

void AdEventManager::onDisabled() {
  // The ids are copied first because InternalReleaseEvent erases from the map, which would
  // invalidate the iterator of a loop running over it.
  std::vector<std::string> ids;
  ids.reserve(events.size());
  for (const auto& entry : events) ids.push_back(entry.first);
  for (const auto& id : ids) InternalReleaseEvent(id);
  events.clear();
}

void AdEventManager::onDestroy() {
  // A separate variable is needed because a failed exchange overwrites it with the current value.
  // The exchange clears the instance only if it is still this object, so destroying another
  // registry leaves the live one in place.
  AdEventManager* self = this;
  instance.compare_exchange_strong(self, nullptr);
}

void AdEventManager::describe(ClassTable<AdEventManager>&) {}

}  // namespace jr
