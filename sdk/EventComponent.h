// The SDK's event component: events fired into a queue (under a lock, from any thread) reach
// their subscribers when the component updates on a later frame, never inside the firing call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "core/Core.h"
#include "sdk/GameEventArgs.h"

namespace jr {

class EventComponent : public SceneScript {
 public:
  using Handler = std::function<void(SceneScript* sender, const GameEventArgs& args)>;

  static EventComponent* Instance;  // the first live event component; null when none

  /// Queues the event; the record goes back to the reference pool once it has been handled.
  template <class T>
  void Fire(SceneScript* sender, std::unique_ptr<T> args) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back({sender, std::unique_ptr<GameEventArgs>(args.release()), &releaseAs<T>});
  }
  /// Adds a handler for an event id; a handler added twice is called twice.
  void Subscribe(int id, Handler handler);
  /// Drops every handler of `id` that `owner` added through SubscribeAs.
  void Unsubscribe(int id, const void* owner);
  /// Subscribe, remembering `owner` so that it can unsubscribe.
  void SubscribeAs(int id, const void* owner, Handler handler);
  /// Events waiting for the next update.
  size_t QueuedCount() const;

  void onCreate();
  void onFrame();
  void onDestroy();

  static void describe(ClassTable<EventComponent>& t);

 private:
  struct Queued {
    SceneScript* sender = nullptr;
    std::unique_ptr<GameEventArgs> args;
    void (*release)(std::unique_ptr<GameEventArgs>) = nullptr;
  };
  struct Subscription {
    const void* owner = nullptr;
    Handler handler;
  };
  template <class T>
  static void releaseAs(std::unique_ptr<GameEventArgs> args);

  mutable std::mutex queueMutex_;
  std::vector<Queued> queue_;
  std::vector<Queued> handling_;  // kept between frames so an update allocates nothing
  std::map<int, std::vector<Subscription>> handlers_;
  std::vector<Subscription> calling_;
};

}  // namespace jr

#include "sdk/ReferencePool.h"

namespace jr {
template <class T>
void EventComponent::releaseAs(std::unique_ptr<GameEventArgs> args) {
  ReferencePool::Release(std::unique_ptr<T>(static_cast<T*>(args.release())));
}
}  // namespace jr
