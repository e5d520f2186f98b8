// An event without arguments whose subscribers are added and removed by owner, safe against
// subscription from another thread; raising it calls the subscribers of that moment in order.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace jr {

class RefreshEvent {
 public:
  using Callback = std::function<void()>;

  /// Adds a subscriber; an owner may subscribe more than once, like a multicast delegate.
  void add(const void* owner, Callback callback);
  /// Removes the owner's latest subscription; nothing when it has none.
  void remove(const void* owner);
  bool hasSubscribers() const;
  int subscriberCount() const;
  /// Calls each subscriber of this moment; subscribers added or removed meanwhile take effect
  /// on the next raise.
  void raise() const;

 private:
  struct Entry {
    const void* owner;
    Callback callback;
  };
  mutable std::mutex lock_;
  std::vector<Entry> entries_;
};

}  // namespace jr
