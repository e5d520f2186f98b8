// One reward callback of the registry: a fresh random id and what to run when the Android side
// reports a completed reward under that id.
#pragma once

#include <functional>
#include <string>

namespace jr {

class World;

class AutoEvent {
 public:
  using Callback = std::function<void()>;

  std::string EventId;  // 36-character lower-case GUID text, or a fixed id
  Callback Action;      // may be empty

  explicit AutoEvent(World& world);
  AutoEvent(World& world, Callback action);

  /// Unregisters this event's id from the registry.
  void Release();
  /// Asks for a rewarded video for this event's id.
  void PostEvent();

  World& world() const { return *world_; }

  /// Equal when the ids are equal.
  bool operator==(const AutoEvent& other) const { return EventId == other.EventId; }

  /// A random version-4 GUID in its hyphenated lower-case form.
  static std::string newGuid();

 private:
  World* world_;
};

}  // namespace jr

template <>
struct std::hash<jr::AutoEvent> {
  size_t operator()(const jr::AutoEvent& e) const noexcept {
    return std::hash<std::string>{}(e.EventId);
  }
};
