// The open map "explore" as a player meets it, headless: one vehicle driven at a time, by the
// keys and its on-screen controls; the switch key and button hand the input, the controls and
// the camera to the next vehicle; no mission around it. Then the switch on a tiny scene.
#include "mission/VehicleSwitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cameras/AircraftCamera.h"
#include "cameras/CameraFollow.h"
#include "tests/support/TestSupport.h"
#include "vehicles/car/CarControllerV2.h"
#include "vehicles/flight/AeroplaneController.h"
#include "vehicles/flight/CarController.h"
#include "vehicles/flight/HeliController.h"
#include "vehicles/flight/car_fly.h"

namespace jr::test {
namespace {

// The vehicles are found by the script they carry, not by name, because the flying car's name
// changes with its wings: "_Car" while folded, "_FlyCar" once open. Each test starts from a
// freshly loaded scene that has already run two frames.
class ExploreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = worldAtGameScene("explore");
    // If two objects carried the same script, the later one in the world's order would be kept;
    // the assertion below proves only that each kind exists.
    for (SceneObject o : world_->allObjects()) {
      if (o.script<CarControllerV2>()) car_ = o;
      if (o.script<HeliController>()) heli_ = o;
      if (o.script<car_fly>()) flyingCar_ = o;
    }
    ASSERT_TRUE(car_ && heli_ && flyingCar_) << "the three vehicles";
    world_->runFrames(2);
  }

  /// The one vehicle whose controls a player sees, by the controls found under the vehicles
  /// (the helicopter's and the flying car's) or beside them (the road car's).
  std::vector<SceneObject> controlSets() {
    // The order matches the indices of `driven`: 0 road car, 1 helicopter, 2 flying car. A set
    // that isn't found stays in its slot as an empty handle, so the other indices still hold.
    return {world_->findByPath("/CarControls"), heli_.findChild("Canvas"),
            flyingCar_.findChild("Controls")};
  }
  std::vector<SceneObject> shownControlSets() {
    std::vector<SceneObject> shown;
    // Active in the hierarchy rather than by its own flag, so a set under a switched-off parent
    // counts as hidden. The test of the handle comes first because a slot may be empty.
    for (SceneObject set : controlSets())
      if (set && set.activeInHierarchy()) shown.push_back(set);
    return shown;
  }

  /// The cameras that draw: on and active in the scene.
  std::vector<SceneObject> drawingCameras() {
    std::vector<SceneObject> cameras;
    for (SceneObject o : world_->allObjects())
      if (ViewCamera camera = o.camera(); camera && camera->enabled && o.activeInHierarchy())
        cameras.push_back(o);
    return cameras;
  }
  /// The object the drawing camera follows, after asserting that there is exactly one.
  SceneObject followed() {
    // EXPECT and plain returns are used because googletest's ASSERT macros need a function
    // returning void. On failure the caller gets an empty handle, which doesn't equal any of the
    // vehicles found in SetUp.
    std::vector<SceneObject> cameras = drawingCameras();
    EXPECT_EQ(cameras.size(), 1u) << "one camera draws the scene";
    if (cameras.empty()) return {};
    if (auto* follow = cameras[0].script<CameraFollow>()) return follow->Target.object();
    if (auto* air = cameras[0].script<AircraftCamera>()) return air->target.object();
    ADD_FAILURE() << cameras[0].path() << " follows nothing";
    return {};
  }
  // Gives -1 when no camera draws. That value passes any upper bound, so a test that limits this
  // distance must also check `followed()`, as the tests here do.
  float cameraDistanceTo(SceneObject vehicle) {
    std::vector<SceneObject> cameras = drawingCameras();
    if (cameras.empty()) return -1;
    return (cameras[0].pose().position() - vehicle.pose().position()).length();
  }

  // One frame with the key down and one with it up, so that calling this twice makes two separate
  // presses. Each call therefore moves the game on by two frames.
  void pressKey(const char* key) {
    world_->input().setKey(key, true);
    world_->runFrame();
    world_->input().setKey(key, false);
    world_->runFrame();
  }
  // Runs no frame: the caller decides whether to look at once, as the camera test does, or to run
  // a frame first.
  void clickSwitch() { world_->click(world_->findByPath("/Hud/Switch")); }
  // Looked up again on each call, because a test may call `SetUp` itself and replace the world; a
  // reference kept from before would then dangle.
  VehicleSwitch& switcher() { return *world_->find("Vehicles").script<VehicleSwitch>(); }

  /// Every text on screen (active in the scene and not empty).
  std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    for (SceneObject o : world_->allObjects())
      if (UiText text = o.text();
          text && text->enabled && o.activeInHierarchy() && !text->text.empty())
        texts.push_back(text->text);
    return texts;
  }
  // Matches part of a text, so a label may carry more words around the one looked for.
  bool shows(const std::string& part) {
    for (const std::string& text : shownTexts())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }

  Vec3 at(SceneObject o) { return o.pose().position(); }
  /// How far an object went across the ground since `from` (a parked car settles a little on
  /// its springs, which is not going anywhere).
  float across(SceneObject o, Vec3 from) {
    // Height is left out: a car that sinks 0.1 on its springs without sliding has gone 0. Tests
    // that care about height compare y themselves.
    const Vec3 d = at(o) - from;
    return std::hypot(d.x, d.z);
  }

  std::unique_ptr<EngineWorld> world_;
  // Handles into `world_`, found again whenever `SetUp` loads a new one.
  SceneObject car_, heli_, flyingCar_;
};

// What is read here was logged while the scene loaded and ran its first two frames; one line above
// Info level is enough to fail.
TEST_F(ExploreTest, LoadsWithoutErrorsOrWarnings) {
  for (const LogLine& line : world_->log().lines())
    EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(ExploreTest, StartsInTheRoadCarWithOnlyItsControlsAndTheChaseCameraOnIt) {
  EXPECT_EQ(followed(), car_);
  EXPECT_TRUE(world_->find("cam2").script<CameraFollow>()) << "the ground chase camera";
  EXPECT_LT(cameraDistanceTo(car_), 12);
  ASSERT_EQ(shownControlSets().size(), 1u) << "one vehicle's controls on screen";
  EXPECT_EQ(shownControlSets()[0], controlSets()[0]);
  EXPECT_TRUE(shows("Road car"));
}

TEST_F(ExploreTest, DrivingTheCarForSecondsWinsNothingAndCountsNoCheckpoints) {
  const Vec3 start = at(car_);
  world_->input().setAxis("Vertical", 1);
  // The distance below is a straight line from the start, not the length of the route, so a car
  // going round in circles would not reach 20.
  world_->runSeconds(6);
  world_->input().setAxis("Vertical", 0);
  world_->runSeconds(1);
  EXPECT_GT((at(car_) - start).length(), 20) << "the keys drive the car";
  for (const std::string& text : shownTexts()) {
    EXPECT_EQ(text.find("Checkpoints"), std::string::npos) << text;
    EXPECT_EQ(text.find("complete"), std::string::npos) << text;
  }
  EXPECT_FALSE(world_->find("Win(Clone)")) << "no win screen";
  EXPECT_EQ(followed(), car_) << "the camera stays on the car it drives";
  EXPECT_LT(cameraDistanceTo(car_), 15);
}

TEST_F(ExploreTest, TheKeyHandsOverToTheHelicopterWhichClimbsWhileTheCarStays) {
  pressKey("tab");
  EXPECT_EQ(switcher().driven, 1);
  EXPECT_EQ(followed(), heli_);
  EXPECT_TRUE(world_->find("AirCam").script<AircraftCamera>()) << "the aircraft camera";
  ASSERT_EQ(shownControlSets().size(), 1u);
  EXPECT_EQ(shownControlSets()[0], heli_.findChild("Canvas"));
  EXPECT_TRUE(shows("Helicopter"));

  // Up held on the keyboard as on the screen: the helicopter lifts, the parked car stays.
  const Vec3 carAt = at(car_), heliAt = at(heli_);
  SceneObject up = heli_.findChild("Canvas").findChild("Up");
  // The same axis drives the road car when it is the one driven, so holding it here also shows
  // that the parked car ignores it.
  world_->input().setAxis("Vertical", 1);
  // The press comes before the three seconds run and the click only after them, so the button is
  // held throughout the climb.
  world_->pointerDown(up, {});
  world_->runSeconds(3);
  world_->click(up);
  world_->input().setAxis("Vertical", 0);
  EXPECT_GT(at(heli_).y - heliAt.y, 5) << "the helicopter climbs";
  EXPECT_LT(across(car_, carAt), 0.2f) << "the parked car does not move";
  EXPECT_LT(cameraDistanceTo(heli_), 30) << "the camera went up with it";
  EXPECT_GT(heli_.script<HeliController>()->CurEngineForce, 0.5f) << "its engine started";
  EXPECT_FALSE(car_.script<CarControllerV2>()->canControl);
}

TEST_F(ExploreTest, ParkedVehiclesTakeNoneOfTheInputThatDrivesTheOneDriven) {
  // Every axis and button of the project and the keys a vehicle might read, all held.
  const char* keys[] = {"up", "down", "left",  "right",     "w",          "a",
                        "s",  "d",    "q",     "e",         "f",          "b",
                        "r",  "l",    "space", "left ctrl", "left shift", "return"};
  // One function both presses and releases, so whatever was held is let go again: axes go from 1
  // to 0, buttons and keys from true to false.
  auto holdEverything = [&](bool held) {
    for (std::string_view axis : kAxisNames) world_->input().setAxis(axis, held ? 1.0f : 0.0f);
    for (std::string_view button : kButtonNames) world_->input().setButton(button, held);
    for (const char* key : keys) world_->input().setKey(key, held);
  };
  struct Case {
    int driven;   // index of the vehicle driven
    int presses;  // switch presses from the road car to reach it
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}}) {
    SCOPED_TRACE(c.driven);
    // Each case needs its own world with the road car driven, since `presses` counts from there:
    // two presses go 0, 1, 2. The vehicle handles are renewed along with it.
    SetUp();
    for (int i = 0; i < c.presses; ++i) pressKey("tab");
    ASSERT_EQ(switcher().driven, c.driven);
    // Must come before the positions are noted, or the settling would count as movement.
    world_->runSeconds(1);  // the cars settle on their springs
    const SceneObject vehicles[] = {car_, heli_, flyingCar_};
    Vec3 from[3];
    for (int i = 0; i < 3; ++i) from[i] = at(vehicles[i]);
    // Something among the held input may switch the lights, so the parked car is compared with its
    // own earlier state rather than with a fixed one.
    const bool lights = car_.script<CarControllerV2>()->headLightsOn;
    holdEverything(true);
    world_->runSeconds(3);
    holdEverything(false);
    for (int i = 0; i < 3; ++i) {
      if (i == c.driven) continue;
      SCOPED_TRACE(vehicles[i].path());
      EXPECT_LT(across(vehicles[i], from[i]), 0.2f);
      // `across` ignores height, so a parked helicopter that lifted straight up would show only
      // here.
      EXPECT_LT(std::fabs(at(vehicles[i]).y - from[i].y), 0.2f);
    }
    if (c.driven != 0) {
      EXPECT_EQ(car_.script<CarControllerV2>()->headLightsOn, lights);
      EXPECT_FALSE(car_.script<CarControllerV2>()->engineAudio.sound()->playing) << "engine off";
    } else {
      EXPECT_TRUE(car_.script<CarControllerV2>()->engineAudio.sound()->playing);
    }
    if (c.driven != 1) {
      EXPECT_LT(heli_.script<HeliController>()->CurEngineForce, 0.05f) << "engine off";
    }
    if (c.driven != 2) {
      // The object's name tells the state of the wings: it would read "_FlyCar" had the held input
      // opened them.
      EXPECT_EQ(flyingCar_.name(), "_Car") << "its wings stay folded";
    }
  }
}

TEST_F(ExploreTest, TheButtonGoesOnToTheFlyingCarAndBackToTheCar) {
  clickSwitch();
  world_->runFrame();
  clickSwitch();
  world_->runFrame();
  EXPECT_EQ(switcher().driven, 2);
  EXPECT_EQ(followed(), flyingCar_) << "on its wheels: the ground chase camera";
  ASSERT_EQ(shownControlSets().size(), 1u);
  EXPECT_EQ(shownControlSets()[0], flyingCar_.findChild("Controls"));
  EXPECT_TRUE(shows("Flying car"));
  EXPECT_FALSE(flyingCar_.script<CarController>()->immobilized);

  // Taken after the hand-over, so only movement under the gas pedal counts. The helicopter is then
  // measured in all three directions, since rising would be a fault too.
  const Vec3 carAt = at(car_), heliAt = at(heli_), flyingCarAt = at(flyingCar_);
  SceneObject gas = flyingCar_.findChild("Controls").findChild("Gas");
  world_->pointerDown(gas, {});
  world_->runSeconds(3);
  world_->click(gas);
  EXPECT_GT((at(flyingCar_) - flyingCarAt).length(), 5) << "its gas pedal drives it";
  EXPECT_LT(across(car_, carAt), 0.2f);
  EXPECT_LT((at(heli_) - heliAt).length(), 0.2f);

  // The third press goes past the end of the list, from 2 back to 0.
  clickSwitch();
  world_->runFrame();
  EXPECT_EQ(switcher().driven, 0);
  EXPECT_EQ(followed(), car_);
  EXPECT_EQ(shownControlSets()[0], controlSets()[0]);
  EXPECT_TRUE(flyingCar_.script<CarController>()->immobilized) << "parked, engine off";
  // The flying car has a controller for the road and one for the air on the same object; parking
  // must stop both.
  EXPECT_TRUE(flyingCar_.script<AeroplaneController>()->immobilized);
  const Vec3 carStart = at(car_);
  world_->input().setAxis("Vertical", 1);
  world_->runSeconds(3);
  EXPECT_GT((at(car_) - carStart).length(), 5) << "the car drives again";
}

// No frame runs between the click and the checks, so the switch itself has to place the camera
// rather than leave it to glide over. The three rounds visit vehicles 1, 2 and 0.
TEST_F(ExploreTest, TheCameraIsBehindTheNewVehicleOnTheFrameOfTheSwitch) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    clickSwitch();
    SceneObject vehicle = switcher().vehicles[switcher().driven];
    std::vector<SceneObject> cameras = drawingCameras();
    ASSERT_EQ(cameras.size(), 1u);
    const Pose camera = cameras[0].pose();
    const Vec3 towards = vehicle.pose().position() - camera.position();
    // `towards` keeps its length, so this is the distance behind along the vehicle's heading: 8
    // behind a level vehicle and 3 above it gives 8, while a camera in front gives a negative
    // number.
    EXPECT_GT(dot(towards, vehicle.pose().forward()), 5) << "behind it";
    EXPECT_LT(towards.length(), 25);
    // Both vectors have length 1 here, so 0.7 allows the vehicle to be about 45 degrees off the
    // centre of the view.
    EXPECT_GT(dot(towards.normalized(), camera.forward()), 0.7f) << "facing it";
    world_->runFrame();
  }
}

TEST_F(ExploreTest, AFlyingCarWithItsWingsOutHasTheAircraftCamera) {
  clickSwitch();
  clickSwitch();
  world_->runFrame();
  world_->click(flyingCar_.findChild("Controls").findChild("Fly"));
  // Opening the wings takes a number of frames, so this waits for the new name, for at most 600
  // frames; the assertion after it tells success from running out.
  for (int frame = 0; frame < 600 && flyingCar_.name() != "_FlyCar"; ++frame) world_->runFrame();
  ASSERT_EQ(flyingCar_.name(), "_FlyCar") << "the wings opened";
  // The camera is checked one frame after the name changes, not on the same frame.
  world_->runFrame();
  EXPECT_EQ(followed(), flyingCar_);
  EXPECT_TRUE(drawingCameras()[0].script<AircraftCamera>());
  EXPECT_LT(cameraDistanceTo(flyingCar_), 25);
}

TEST_F(ExploreTest, ThePauseMenuAndTheQuitWindowStillOpen) {
  world_->click(world_->findByPath("/Hud/Pause"));
  world_->runFrame();
  EXPECT_TRUE(world_->findByPath("/Hud/InGameMenu").activeInHierarchy());
  EXPECT_TRUE(shows("Paused"));
  pressKey("escape");
  EXPECT_TRUE(world_->find("PreCloseWindow(Clone)")) << "the quit window";
}

// --- The switch on its own --------------------------------------------------------------

constexpr const char* kThreeVehicles = R"({"objects": [
  {"name": "A"}, {"name": "B"}, {"name": "C"},
  {"name": "ControlsA"}, {"name": "ControlsB"}, {"name": "ControlsC"},
  {"name": "Ground", "scripts": [{"class": "CameraFollow"}]},
  {"name": "Air", "scripts": [{"class": "AircraftCamera"}]},
  {"name": "Switch", "scripts": [{"class": "VehicleSwitch", "fields": {
    "vehicles": ["/A", "/B", "/C"], "controls": ["/ControlsA", "/ControlsB", "/ControlsC"],
    "groundCamera": "/Ground", "aircraftCamera": "/Air"}}]}]})";

// The destroyed vehicle keeps its slot, so the indices don't shift: from 0 the switch passes over
// 1 to 2, wraps to 0, then passes over 1 again.
TEST(VehicleSwitchTest, GoesRoundTheListAndPassesOverAVehicleThatIsGone) {
  auto world = worldWithScene(kThreeVehicles);
  world->runFrame();
  auto& sw = *world->find("Switch").script<VehicleSwitch>();
  // Joins the names of all sets switched on, so two sets left on give "ControlsAControlsB" and
  // fail the comparison as surely as none.
  auto shown = [&] {
    std::string names;
    for (const char* name : {"ControlsA", "ControlsB", "ControlsC"})
      if (world->findByPath(std::string("/") + name).activeSelf()) names += name;
    return names;
  };
  EXPECT_EQ(shown(), "ControlsA");
  world->find("B").destroy();
  world->runFrame();
  const int expected[] = {2, 0, 2};
  for (int to : expected) {
    sw.next();
    EXPECT_EQ(sw.driven, to);
    // Indexing the literal picks the letter: for 2 it is 'C', giving "ControlsC".
    EXPECT_EQ(shown(), std::string("Controls") + "ABC"[to]);
    EXPECT_EQ(world->find("Ground").script<CameraFollow>()->Target.object(),
              sw.vehicles[static_cast<size_t>(to)]);
  }
}

TEST(VehicleSwitchTest, BadSceneDataIsNamedInTheLog) {
  struct Case {
    const char* fields;
    const char* error;
  };
  // Each case breaks one rule: as many control sets as vehicles, at least one vehicle, `driven`
  // within the list (only 0 is valid for one vehicle), and a ground camera that carries
  // CameraFollow.
  const Case cases[] = {
      {R"("vehicles": ["/A", "/A"], "controls": ["/A"], "groundCamera": "/Cam")",
       "2 vehicles but 1 sets of controls"},
      {R"("vehicles": [], "controls": [], "groundCamera": "/Cam")", "no vehicles to drive"},
      {R"("vehicles": ["/A"], "controls": ["/A"], "groundCamera": "/Cam", "driven": 4)",
       "driven is 4, not a vehicle of the list"},
      {R"("vehicles": ["/A"], "controls": ["/A"], "groundCamera": "/A")",
       "groundCamera has no CameraFollow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // The case's fields are pasted after a trailing comma, so they must not be empty or begin with
    // a comma.
    auto world = worldWithScene(std::string(R"({"objects": [{"name": "A"}, {"name": "Air",
      "scripts": [{"class": "AircraftCamera"}]}, {"name": "Cam", "scripts": [{"class":
      "CameraFollow"}]}, {"name": "Switch", "scripts": [{"class": "VehicleSwitch", "fields": {
      "aircraftCamera": "/Air", )") +
                                c.fields + "}}]}]}");
    world->runFrames(2);
    bool named = false;
    // Level, object path and message must all be found in the same line; parts spread over several
    // lines don't count.
    for (const LogLine& line : world->log().lines())
      named |= line.level == LogLevel::Error &&
               line.text.find("VehicleSwitch on /Switch: ") != std::string::npos &&
               line.text.find(c.error) != std::string::npos;
    EXPECT_TRUE(named) << c.error;
    world->find("Switch").script<VehicleSwitch>()->next();  // and nothing breaks
    world->runFrame();
  }
}

}  // namespace
}  // namespace jr::test
