// Input state as scripts read it: named axes and buttons, keys, touches and the device tilt.
// A front end or the headless runner writes it before each frame.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Vec.h"

namespace jr {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // pixels, origin bottom-left
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// The named axes and buttons of the project: what the keyboard, the on-screen controls and
/// input timelines may set. "Vertical" takes both the arrows and W and S; "Lift" only the up
/// and down arrows and "Thrust" only W and S, so that a helicopter can climb on one pair and
/// fly forward on the other. "Wings", "Boost" and "Reset" press the flying car's buttons.
inline constexpr std::string_view kAxisNames[] = {"Horizontal", "Vertical", "xx",
                                                  "yy",         "Lift",     "Thrust"};
inline constexpr std::string_view kButtonNames[] = {"Jump", "Fire1", "Wings", "Boost", "Reset"};

/// True for the lower-case name of a key of a desktop keyboard ("escape", "l", "left ctrl",
/// "f1", "page up", ...), as key() takes it.
bool isKeyName(std::string_view name);

/// Key names are lower case: "escape", "l", "space", "left", "a", ...
class Input {
 public:
  /// Named axis of the project settings (kAxisNames), in [-1, 1].
  float axis(std::string_view name) const;
  /// Named button (kButtonNames) held this frame.
  bool button(std::string_view name) const;
  bool buttonDown(std::string_view name) const;
  bool key(std::string_view name) const;
  /// The key went down during this frame.
  bool keyDown(std::string_view name) const;
  bool keyUp(std::string_view name) const;

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_[index]; }
  const std::vector<Touch>& touches() const { return touches_; }
  /// Device acceleration in g: x to the right, y up the screen, z out of it.
  Vec3 tilt() const { return tilt_; }

  // Writers, for front ends and the runner.
  void setAxis(std::string_view name, float value);
  void setButton(std::string_view name, bool held);
  void setKey(std::string_view name, bool held);
  void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void setTilt(Vec3 tilt) { tilt_ = tilt; }
  /// Ends a frame: went-down and went-up flags clear, ended touches go.
  void endFrame();
  void clear();

 private:
  struct Held {
    bool held = false, down = false, up = false;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  static void set(std::unordered_map<std::string, Held, Hash, std::equal_to<>>& map,
                  std::string_view name, bool held);
  std::unordered_map<std::string, float, Hash, std::equal_to<>> axes_;
  std::unordered_map<std::string, Held, Hash, std::equal_to<>> buttons_;
  std::unordered_map<std::string, Held, Hash, std::equal_to<>> keys_;
  std::vector<Touch> touches_;
  Vec3 tilt_;
};

/// The cross-platform service of named virtual axes and buttons that on-screen controls feed.
class InputAxisRegistry {
 public:
  void registerAxis(std::string_view name);
  bool hasAxis(std::string_view name) const;
  /// Forgets the axis of this name, if there is one.
  void removeAxis(std::string_view name);
  void setAxis(std::string_view name, float value);
  float axis(std::string_view name) const;
  void setButton(std::string_view name, bool held);
  bool button(std::string_view name) const;
  void clear();

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, float, Hash, std::equal_to<>> axes_;
  std::unordered_map<std::string, bool, Hash, std::equal_to<>> buttons_;
};

}  // namespace jr
