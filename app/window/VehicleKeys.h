// What each vehicle's keys do: one list per vehicle of the inputs it reads, what each does and
// the on-screen control that does the same. The keys themselves come from the keyboard's
// bindings, so `jetroad play --help` and the README list exactly what the window maps.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jr {

struct VehicleControl {
  std::string_view input;     // an axis or button of the input service, or a key's own name
  int sign;                   // the end of the axis, -1 or 1; 0 for a button or a key
  std::string_view does;      // what it does, as a player reads it
  std::string_view onScreen;  // the label of the on-screen control that does the same, or ""
};

struct VehicleKeyList {
  std::string_view vehicle;       // as a player calls it
  std::string_view templateName;  // the vehicle's template in assets/templates
  std::span<const VehicleControl> controls;
};

std::span<const VehicleKeyList> vehicleKeys();

/// The names of the keys (as Input names them: "up", "w", "left ctrl") that work `control`.
std::vector<std::string> keysOf(const VehicleControl& control);
/// A key's name as a player reads it: "Up", "W", "Left Ctrl".
std::string keyLabel(std::string_view keyName);

/// The key list that `jetroad play --help` prints and the README shows.
std::string vehicleKeysText();

}  // namespace jr
