// The base of the SDK's event records: each kind has a static event id by which the event
// component routes it, and is cleared before it goes back to the reference pool.
#pragma once

namespace jr {

class GameEventArgs {
 public:
  virtual ~GameEventArgs() = default;
  virtual int Id() const = 0;
  /// Back to the state of a new record, before the record returns to the pool.
  virtual void Clear() = 0;
};

}  // namespace jr
