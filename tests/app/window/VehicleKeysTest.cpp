// The vehicles of the levels driven by the keyboard as the window maps it: the helicopter
// climbs on the up arrow, the flying car takes off on its keys, and every key of a vehicle's
// on-screen controls does what the control does.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/window/KeyboardInput.h"
#include "app/window/PlayOptions.h"
#include "app/window/VehicleKeys.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"
#include "vehicles/flight/HeliController.h"
#include "vehicles/flight/car_fly.h"

namespace jr {
namespace {

constexpr float kFrame = 1.0f / 60;

class VehicleKeysTest : public ::testing::Test {
 protected:
  void start(const char* scene) {
    world_ = test::worldAtGameScene(scene);
    ASSERT_TRUE(world_);
  }
  void key(SDL_Keycode k, bool down) { keyboard_.keyChanged(k, down, world_->input()); }
  /// Frames as the window runs them: the keys' axes first, then the world's frame.
  void runSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      keyboard_.updateAxes(kFrame, world_->input());
      world_->runFrame(kFrame);
    }
  }
  template <class Script>
  SceneObject vehicle() {
    for (SceneObject o : world_->allObjects())
      if (o.script<Script>()) return o;
    return {};
  }

  std::unique_ptr<EngineWorld> world_;
  KeyboardInput keyboard_;
};

TEST_F(VehicleKeysTest, HoldingTheUpArrowLiftsTheHelicopterOfLevelTwo) {
  start("2");
  SceneObject heli = vehicle<HeliController>();
  ASSERT_TRUE(heli);
  const float ground = heli.pose().position().y;
  key(SDLK_UP, true);
  runSeconds(7);
  EXPECT_GT(heli.pose().position().y, ground + 5) << "the helicopter stayed on the ground";
  EXPECT_TRUE(heli.script<HeliController>()->_takeOff);
  key(SDLK_UP, false);
  runSeconds(0.5f);
  EXPECT_FALSE(heli.script<HeliController>()->upse);  // letting go ends the climb
}

TEST_F(VehicleKeysTest, TheFlyingCarOfLevelThreeTakesOffOnGasAndTheWingsKey) {
  start("3");
  SceneObject car = vehicle<car_fly>();
  ASSERT_TRUE(car);
  const float ground = car.pose().position().y;
  key(SDLK_UP, true);  // gas
  runSeconds(3);
  key(SDLK_f, true);  // wings out, jets on
  key(SDLK_f, false);
  float highest = ground;
  for (int i = 0; i < 18 * 10; ++i) {  // it lifts at about 28 m/s, some 12 s on
    runSeconds(0.1f);
    highest = std::max(highest, car.pose().position().y);
  }
  EXPECT_EQ(car.name(), "_FlyCar");
  EXPECT_GT(highest, ground + 3) << "the flying car never left the ground";
}

nlohmann::json templateOf(const VehicleKeyList& vehicle) {
  return nlohmann::json::parse(
      test::fileText(std::filesystem::path(JETROAD_ASSETS_DIR) / "templates" /
                     (std::string(vehicle.templateName) + ".json")));
}

/// Every object of a template, depth first.
void eachObject(const nlohmann::json& object, const std::function<void(const nlohmann::json&)>& f) {
  f(object);
  if (object.contains("children"))
    for (const nlohmann::json& child : object["children"]) eachObject(child, f);
}

std::string textOf(const nlohmann::json& object) {
  return object.contains("text") ? object["text"].value("text", "") : "";
}

const VehicleControl* controlLabelled(const VehicleKeyList& vehicle, std::string_view label) {
  for (const VehicleControl& c : vehicle.controls)
    if (c.onScreen == label) return &c;
  return nullptr;
}

TEST(VehicleKeyListTest, PlayHelpAndTheReadmeListEveryVehiclesKeys) {
  const std::string list = vehicleKeysText();
  EXPECT_NE(playHelpText().find(list), std::string::npos) << playHelpText();
  const std::string readme =
      test::fileText(std::filesystem::path(JETROAD_SOURCE_DIR) / "README.md");
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);)
    EXPECT_NE(readme.find("    " + line + "\n"), std::string::npos)
        << "the README's key list lacks: " << line;
  // And no key of the keyboard drives something that no vehicle's list names.
  for (const KeyBinding& b : keyBindings()) {
    bool listed = false;
    for (const VehicleKeyList& v : vehicleKeys())
      for (const VehicleControl& c : v.controls)
        listed = listed || (c.input == b.input && c.sign == b.sign);
    EXPECT_TRUE(listed) << keyNameOf(b.key) << " drives " << b.input << " " << b.sign;
  }
}

TEST(VehicleKeyListTest, EachLabelledControlIsPressedByTheInputOfItsKeys) {
  for (const VehicleKeyList& vehicle : vehicleKeys()) {
    SCOPED_TRACE(std::string(vehicle.vehicle));
    std::vector<std::string> labels;
    eachObject(templateOf(vehicle), [&](const nlohmann::json& o) {
      if (!o.contains("children")) return;
      for (const nlohmann::json& child : o["children"]) {
        if (child.value("name", "") != "Label") continue;
        const std::string label = textOf(child).substr(0, textOf(child).find(' '));
        const VehicleControl* control = controlLabelled(vehicle, label);
        ASSERT_TRUE(control) << "no key does what " << label << " does";
        labels.push_back(label);
        bool pressed = false;
        for (const nlohmann::json& script : o.value("scripts", nlohmann::json::array())) {
          if (script.value("class", "") != "InputButton") continue;
          const nlohmann::json f = script.value("fields", nlohmann::json::object());
          pressed = control->sign == 0 ? f.value("button", "") == control->input
                                       : f.value("axis", "") == control->input &&
                                             f.value("sign", 1) == control->sign;
        }
        EXPECT_TRUE(pressed) << label << " is not pressed by " << control->input << " "
                             << control->sign;
      }
    });
    // A labelled control on the list is on screen too.
    for (const VehicleControl& c : vehicle.controls) {
      if (c.onScreen.empty() || !std::isupper(static_cast<unsigned char>(c.onScreen[0]))) continue;
      EXPECT_NE(std::find(labels.begin(), labels.end(), c.onScreen), labels.end()) << c.onScreen;
    }
  }
}

/// "W" is the key w, "up arrow" the key up.
std::string keyNamed(std::string phrase) {
  if (phrase.size() > 6 && phrase.ends_with(" arrow")) phrase.resize(phrase.size() - 6);
  for (char& c : phrase) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return phrase;
}

TEST(VehicleKeyListTest, TheHintsNameTheKeysOfTheControlsTheyName) {
  // A hint names a key in brackets after the control it stands for: "Hold UP [up arrow]".
  const std::regex named(R"(([A-Z]+) \[([^\]]+)\])");
  int checked = 0;
  for (const VehicleKeyList& vehicle : vehicleKeys()) {
    eachObject(templateOf(vehicle), [&](const nlohmann::json& o) {
      const std::string text = textOf(o);
      for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m) {
        SCOPED_TRACE(std::string(vehicle.vehicle) + ": \"" + text + "\"");
        const VehicleControl* control = controlLabelled(vehicle, (*m)[1].str());
        ASSERT_TRUE(control) << (*m)[1] << " is no control of the " << vehicle.vehicle;
        const std::vector<std::string> keys = keysOf(*control);
        std::istringstream phrases((*m)[2].str());
        for (std::string phrase; std::getline(phrases, phrase, ',');) {
          if (phrase.starts_with(" ")) phrase.erase(0, 1);
          EXPECT_NE(std::find(keys.begin(), keys.end(), keyNamed(phrase)), keys.end())
              << phrase << " does not do what " << (*m)[1] << " does";
          ++checked;
        }
      }
    });
  }
  EXPECT_GE(checked, 10);  // the helicopter's hints and labels and the flying car's labels
}

}  // namespace
}  // namespace jr
