/*
 * Keeps a table of controls for each vehicle and turns the tables into the key help. The text is
 * built by walking the vehicles and their controls, asking the input bindings for each control's
 * key names, capitalising these and setting the descriptions in a column. The tables are constant
 * and no state is kept between calls, so the functions can be called in any order.
 */
#include "app/window/VehicleKeys.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "app/window/KeyboardInput.h"
#include "core/Input.h"

namespace jr {

namespace {

// An axis takes one row per end, told apart by the sign, because each end has its own keys and
// meaning.
constexpr VehicleControl kRoadCar[] = {
    {"Vertical", 1, "gas", "gas pedal"},
    {"Vertical", -1, "brake, then reverse", "brake pedal"},
    {"Horizontal", -1, "steer left", "left arrow"},
    {"Horizontal", 1, "steer right", "right arrow"},
    {"Jump", 0, "hand brake", "hand brake"},
    {"l", 0, "headlights on and off", ""},
};

constexpr VehicleControl kHelicopter[] = {
    {"Lift", 1, "climb", "UP"},
    {"Lift", -1, "descend", "DOWN"},
    {"Thrust", 1, "fly forward", "FWD"},
    {"Thrust", -1, "fly back", "BACK"},
    {"Horizontal", -1, "turn left", "LEFT"},
    {"Horizontal", 1, "turn right", "RIGHT"},
};

constexpr VehicleControl kFlyingCar[] = {
    {"Vertical", 1, "gas; with the wings out also the stick back: nose up, climb", "GAS"},
    {"Vertical", -1, "brake; with the wings out also the stick forward: nose down", "BRAKE"},
    {"Horizontal", -1, "the stick left: steer, in the air roll", ""},
    {"Horizontal", 1, "the stick right: steer, in the air roll", ""},
    {"Wings", 0, "wings and jets out, or in again", "FLY"},
    {"Boost", 0, "boost on and off", "BOOST"},
    {"Reset", 0, "lift the car back on its wheels", "RESET"},
    {"Fire1", 0, "air brakes", ""},
};

// Rows appear in the help in this order. Each holds a view of its control table, not a copy.
constexpr VehicleKeyList kVehicles[] = {
    {"road car", "RoadCar", kRoadCar},
    {"helicopter", "Helicopter", kHelicopter},
    {"flying car", "FlyingCar", kFlyingCar},
};

bool isInputName(std::string_view name) {
  return std::find(std::begin(kAxisNames), std::end(kAxisNames), name) != std::end(kAxisNames) ||
         std::find(std::begin(kButtonNames), std::end(kButtonNames), name) !=
             std::end(kButtonNames);
}

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const VehicleKeyList> vehicleKeys() { return kVehicles; }

std::vector<std::string> keysOf(const VehicleControl& control) {
  // A name that is neither axis nor button is taken as the key itself and returned as it stands.
  if (!isInputName(control.input)) return {std::string(control.input)};
  return keysFor(control.input, control.sign);
}

std::string keyLabel(std::string_view keyName) {
  std::string label(keyName);
  bool start = true;
  for (char& c : label) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Only a space starts a new word: "left ctrl" becomes "Left Ctrl".
    start = c == ' ';
  }
  return label;
}

std::string vehicleKeysText() {
  std::string text = "Keys (each does what the on-screen control in brackets does):\n";
  for (const VehicleKeyList& vehicle : kVehicles) {
    text.append("  ").append(vehicle.vehicle).append(":\n");
    for (const VehicleControl& control : vehicle.controls) {
      std::string keys;
      for (const std::string& key : keysOf(control))
        keys.append(keys.empty() ? "" : ", ").append(keyLabel(key));
      std::string line = "    " + keys;
      // Pads to 20 characters, indent included, but always adds at least one space: a 9-character
      // line grows to 20, a 24-character one to 25.
      line.resize(std::max<size_t>(line.size() + 1, 20), ' ');
      line.append(control.does);
      if (!control.onScreen.empty()) line.append(" [").append(control.onScreen).append("]");
      text.append(line).append("\n");
    }
  }
  // This part is fixed text, not built from the tables, so it must be edited by hand when the
  // controller mapping changes.
  text.append(
      "  A game controller works as the keys: its left stick as W, A, S and D, its triggers as\n"
      "  the up and down arrows, its A, B, Y, X and Back buttons as Space, Left Ctrl, F, B and\n"
      "  R; its right stick tilts the phone.\n");
  return text;
}

}  // namespace jr
