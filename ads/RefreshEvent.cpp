/*
 * Keeps subscriptions in the order they were added, with one mutex around each access to the list.
 * Raising copies the list under the lock and calls the copies after releasing it, so a callback
 * can itself add, remove or raise without a deadlock.
 */
#include "ads/RefreshEvent.h"

namespace jr {

void RefreshEvent::add(const void* owner, Callback callback) {
  std::lock_guard<std::mutex> guard(lock_);
  entries_.push_back({owner, std::move(callback)});
}

void RefreshEvent::remove(const void* owner) {
  std::lock_guard<std::mutex> guard(lock_);
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->owner == owner) {
      // The base of a reverse iterator lies one past its element, so the next iterator's base is
      // the element to erase.
      entries_.erase(std::next(it).base());
      return;
    }
  }
}

bool RefreshEvent::hasSubscribers() const { return subscriberCount() > 0; }

int RefreshEvent::subscriberCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<int>(entries_.size());
}

void RefreshEvent::raise() const {
  std::vector<Entry> now;
  {
    std::lock_guard<std::mutex> guard(lock_);
    now = entries_;
  }
  for (const Entry& entry : now) entry.callback();
}

}  // namespace jr
