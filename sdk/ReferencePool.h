// The SDK's reference pool: records of one kind are taken from a free list and returned to it,
// so firing an event in play allocates nothing once the pool has warmed up.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace jr {

class ReferencePool {
 public:
  /// A cleared record of kind T: a returned one when there is one, else a new one.
  template <class T>
  static std::unique_ptr<T> Acquire() {
    Free<T>& free = freeList<T>();
    std::lock_guard lock(free.mutex);
    if (free.records.empty()) return std::make_unique<T>();
    std::unique_ptr<T> record = std::move(free.records.back());
    free.records.pop_back();
    return record;
  }

  /// Clears the record and keeps it for the next Acquire of its kind.
  template <class T>
  static void Release(std::unique_ptr<T> record) {
    if (!record) return;
    record->Clear();
    Free<T>& free = freeList<T>();
    std::lock_guard lock(free.mutex);
    free.records.push_back(std::move(record));
  }

  /// How many records of kind T wait in the pool.
  template <class T>
  static size_t UnusedCount() {
    Free<T>& free = freeList<T>();
    std::lock_guard lock(free.mutex);
    return free.records.size();
  }

 private:
  template <class T>
  struct Free {
    std::mutex mutex;
    std::vector<std::unique_ptr<T>> records;
  };
  template <class T>
  static Free<T>& freeList() {
    static Free<T> free;
    return free;
  }
};

}  // namespace jr
