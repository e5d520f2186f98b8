/*
 * Holds fired events until the component's next update and delivers them in firing order. Fire
 * appends a record, onFrame swaps the queue out and calls the handlers registered for each
 * record's id, and the record then returns to its pool through the release function stored beside
 * it. queueMutex_ guards the waiting queue alone: the handler map has no lock, so subscribing
 * belongs on the thread that runs the frames.
 */
#include "sdk/EventComponent.h"

#include <algorithm>
#include <string>

#include "core/GuardedCall.h"

namespace jr {

EventComponent* EventComponent::Instance = nullptr;

void EventComponent::onCreate() {
  if (!Instance) Instance = this;
}

void EventComponent::onDestroy() {
  if (Instance == this) Instance = nullptr;
  std::lock_guard lock(queueMutex_);
  for (Queued& q : queue_) q.release(std::move(q.args));
  queue_.clear();
}

void EventComponent::Subscribe(int id, Handler handler) {
  SubscribeAs(id, nullptr, std::move(handler));
}

void EventComponent::SubscribeAs(int id, const void* owner, Handler handler) {
  handlers_[id].push_back({owner, std::move(handler)});
}

void EventComponent::Unsubscribe(int id, const void* owner) {
  auto it = handlers_.find(id);
  if (it == handlers_.end()) return;
  // A null owner matches the handlers added through plain Subscribe, so passing null drops all of
  // those for this id.
  std::erase_if(it->second, [owner](const Subscription& s) { return s.owner == owner; });
}

size_t EventComponent::QueuedCount() const {
  std::lock_guard lock(queueMutex_);
  return queue_.size();
}

void EventComponent::onFrame() {
  {
    std::lock_guard lock(queueMutex_);
    if (queue_.empty()) return;
    // Swapping here and calling handlers after the lock is gone lets a handler Fire without
    // deadlocking on this non-recursive mutex.
    handling_.swap(queue_);
  }
  // Events fired by a handler wait for the next update.
  for (Queued& q : handling_) {
    auto it = handlers_.find(q.args->Id());
    if (it != handlers_.end()) {
      // A handler may subscribe or unsubscribe: call a copy of the list, kept in a member so
      // that its room is reused.
      calling_.assign(it->second.begin(), it->second.end());
      for (const Subscription& s : calling_) {
        guardedCallOf(
            world().log(),
            [&](auto report) {
              report("EventComponent", "handler of event " + std::to_string(q.args->Id()),
                     object().path());
            },
            [&] { s.handler(q.sender, *q.args); });
      }
    }
    calling_.clear();
    q.release(std::move(q.args));
  }
  handling_.clear();
}

void EventComponent::describe(ClassTable<EventComponent>& t) {
  t.staticField(JR_MEMBER(Instance), nullptr);
}

}  // namespace jr
