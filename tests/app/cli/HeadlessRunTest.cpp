/*
 * Runs whole scenes through runHeadless and judges them by what a command-line caller gets: the
 * exit code, the trace on one stream and the messages on the other. Most tests start from the
 * demoDrive options and change a few of them, while the fixture supplies a scratch folder for
 * scenes, timelines and preferences written on the spot. The last test goes below that layer and
 * steps an EngineWorld frame by frame, since it has to remove an object and click in the middle of
 * the run.
 */
#include "app/cli/HeadlessRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/TestSupport.h"

#include <nlohmann/json.hpp>

namespace jr {
namespace {

// The known-good run the other tests vary: a scene, a timeline and trace items that raise no
// warning, as KnownTraceItemsAndTimelinesRaiseNoWarning checks. A mistake added on top of it is
// therefore the only source of messages.
RunOptions demoDrive() {
  RunOptions o;
  o.assetsDir = JETROAD_ASSETS_DIR;
  o.scene = "drive_demo";
  o.seconds = 6;
  o.inputFile = std::string(JETROAD_ASSETS_DIR) + "/timelines/drive_demo.json";
  o.trace = {"Car.position", "Car.rotation", "Car:CarControllerV2.Speed",
             "Car:CarControllerV2.EngineRPM"};
  o.every = 10;
  return o;
}

// Returns the trace alone. A non-zero exit code fails the calling test and prints the error text,
// but the caller still gets whatever was written.
std::string run(const RunOptions& o) {
  std::ostringstream out, errors;
  EXPECT_EQ(runHeadless(o, out, errors), 0) << errors.str();
  return out.str();
}

TEST(HeadlessRunTest, SameRunGivesTheSameTraceEveryTime) {
  std::string first = run(demoDrive());
  std::string second = run(demoDrive());
  // Two runs that print nothing would also be equal, so an empty trace has to fail first.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(std::hash<std::string>{}(first), std::hash<std::string>{}(second));
  EXPECT_EQ(first, second);
}

TEST(HeadlessRunTest, TraceShowsTheDemoCarDrivingOff) {
  std::istringstream lines(run(demoDrive()));
  std::string line;
  double lastSpeed = 0, firstZ = 0, lastZ = 0;
  bool seenFirst = false;
  while (std::getline(lines, line)) {
    auto j = nlohmann::json::parse(line);
    // Output lines without traced values are passed over.
    if (!j.contains("values")) continue;
    const auto& v = j["values"];
    ASSERT_TRUE(v["Car.position"].is_array()) << line;
    // Index 2 is z, the axis the demo car drives along; the first sample is kept so that the
    // distance doesn't depend on where the scene places the car.
    if (!seenFirst) firstZ = v["Car.position"][2].get<double>(), seenFirst = true;
    lastZ = v["Car.position"][2].get<double>();
    lastSpeed = v["Car:CarControllerV2.Speed"].get<double>();
  }
  // Loose lower bounds: they prove that the throttle reaches the car, and leave room for tuning
  // its handling.
  EXPECT_GT(lastSpeed, 10) << "the car should be under way after six seconds of throttle";
  EXPECT_GT(lastZ - firstZ, 5) << "and have moved forward";
}

TEST(HeadlessRunTest, ReferenceFieldsAreTracedAsThePathsOfTheirObjects) {
  RunOptions o = demoDrive();
  // One frame gives a single trace line, which lets the whole output be parsed as one JSON
  // document below; a second line would make the parse throw.
  o.frames = 1;
  o.inputFile.clear();
  o.trace = {"Car:CarControllerV2.Wheel_FL", "Car:CarControllerV2.chassis",
             "Car:CarControllerV2.NoSuchField"};
  auto values = nlohmann::json::parse(run(o))["values"];
  ASSERT_TRUE(values["Car:CarControllerV2.Wheel_FL"].is_string()) << values.dump();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: the
  // wheel's path has to lie below the car.
  EXPECT_EQ(values["Car:CarControllerV2.Wheel_FL"].get<std::string>().rfind("/Car/", 0), 0u)
      << values.dump();
  EXPECT_TRUE(values["Car:CarControllerV2.NoSuchField"].is_null());
}

TEST(HeadlessRunTest, BadOptionsAndMissingScenesAreReportedNotRun) {
  RunOptions badTrace = demoDrive();
  badTrace.trace = {"Car.speedometer"};
  RunOptions missingScene = demoDrive();
  missingScene.scene = "no_such_scene";
  RunOptions missingTimeline = demoDrive();
  missingTimeline.inputFile = "/nonexistent/timeline.json";
  struct Case {
    RunOptions options;
    int code;
    std::string fragment;
  };
  // Code 2 stands for options that can't be used, here a trace item or a timeline file, and code 1
  // for a scene that doesn't load. Each message must name the offending text.
  const Case cases[] = {{badTrace, 2, "speedometer"},
                        {missingScene, 1, "no_such_scene"},
                        {missingTimeline, 2, "/nonexistent/timeline.json"}};
  for (const auto& c : cases) {
    std::ostringstream out, errors;
    EXPECT_EQ(runHeadless(c.options, out, errors), c.code) << c.fragment;
    EXPECT_NE(errors.str().find(c.fragment), std::string::npos) << errors.str();
  }
}

struct RunResult {
  int code;
  std::string out, errors;
};

RunResult runCapturing(const RunOptions& o) {
  std::ostringstream out, errors;
  const int code = runHeadless(o, out, errors);
  return {code, out.str(), errors.str()};
}

// Overlapping matches count too, because the search resumes one character further on: "aa" is
// found twice in "aaa".
int countOf(const std::string& text, const std::string& fragment) {
  int n = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
    ++n;
  return n;
}

// Gives each test a scratch folder and removes it afterwards, so files written by one test can't
// reach the next.
class HeadlessRunWarningsTest : public ::testing::Test {
 protected:
  void SetUp() override { scratch = test::scratchFolder("headless-warnings"); }
  void TearDown() override { std::filesystem::remove_all(scratch); }
  // The temporary stream closes at the end of its statement, so the file is complete before its
  // path is handed to a run.
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(scratch / name) << text;
    return (scratch / name).string();
  }
  std::filesystem::path scratch;
};

TEST_F(HeadlessRunWarningsTest, SilentMistakesBecomeAWarningAndTheRunGoesOn) {
  RunOptions unknownTrace = demoDrive();
  unknownTrace.frames = 3;
  unknownTrace.inputFile.clear();
  // One item for each kind of mistake, in order: an unknown object, an unknown class, an unknown
  // field, an object without that script, and an unknown static.
  unknownTrace.trace = {"Kar.position", "Car:NoSuchClass.Speed", "Car:CarControllerV2.Sped",
                        "Ground:CarControllerV2.Speed", "tik::nothing"};
  RunOptions badTimeline = demoDrive();
  badTimeline.frames = 3;
  // Two events hold three mistakes: an unknown axis, an unknown key beside the valid Escape, and a
  // time of 0 after a time of 1. The key is reported in lower case, as "esc".
  badTimeline.inputFile = write("t.json", R"({"events": [{"at": 1, "axis": {"Throttle": 1}},
      {"at": 0, "key": {"Escape": true, "Esc": true}}]})");
  RunOptions noFrame = demoDrive();
  // At the default rate of 60 frames a second this is 0.06 of a frame. The next case reaches the
  // same warning through the rate: 1 s at 0.4 frames a second is 0.4 of a frame.
  noFrame.seconds = 0.001;
  RunOptions slowFps = demoDrive();
  slowFps.seconds = 1;
  slowFps.fps = 0.4;
  struct Case {
    const char* name;
    RunOptions options;
    std::vector<std::string> fragments;
  };
  const Case cases[] = {
      {"unknown trace items",
       unknownTrace,
       {"--trace Kar.position: no object \"Kar\"; it was null every frame",
        "--trace Car:NoSuchClass.Speed: no script class \"NoSuchClass\"",
        "--trace Car:CarControllerV2.Sped: class CarControllerV2 has no field \"Sped\"",
        "--trace Ground:CarControllerV2.Speed: object \"Ground\" has no CarControllerV2 script",
        "--trace tik::nothing: class tik has no static \"nothing\""}},
      {"timeline names",
       badTimeline,
       {"events[0]: no axis \"Throttle\"", "events[1]: no key \"esc\"",
        "events[1]: at 0.0 s comes after an event at 1.0 s"}},
      {"seconds too short", noFrame, {"less than one frame; no frame runs"}},
      {"fps too low", slowFps, {"less than one frame; no frame runs"}},
  };
  for (const Case& c : cases) {
    RunResult r = runCapturing(c.options);
    EXPECT_EQ(r.code, 0) << c.name << ": " << r.errors;
    for (const std::string& fragment : c.fragments)
      EXPECT_EQ(countOf(r.errors, fragment), 1) << c.name << ": " << fragment << "\n" << r.errors;
    // The total must match as well, so a warning that the case doesn't list fails it: the trace
    // case allows exactly five.
    EXPECT_EQ(countOf(r.errors, "jetroad run: warning: "), static_cast<int>(c.fragments.size()))
        << c.name << ": " << r.errors;
  }
}

TEST_F(HeadlessRunWarningsTest, KnownTraceItemsAndTimelinesRaiseNoWarning) {
  RunResult r = runCapturing(demoDrive());
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.errors.find("warning"), std::string::npos) << r.errors;
}

TEST_F(HeadlessRunWarningsTest, AMissingAssetsFolderAndAnUnknownSettingVariableAreNamed) {
  RunOptions o;
  o.assetsDir = (scratch / "no_such_assets").string();
  o.scene = write("one.json", R"({"objects": [{"name": "Box"}]})");
  o.frames = 2;
  ::setenv("JETROAD_ANALYTICS_ENDPONT", "http://127.0.0.1:1", 1);
  // The misspelt variable is set around this call only; left in the environment, it would add a
  // warning to later runs in the same process.
  RunResult r = runCapturing(o);
  ::unsetenv("JETROAD_ANALYTICS_ENDPONT");
  EXPECT_EQ(r.code, 0) << r.errors;
  EXPECT_NE(r.errors.find("warning: --assets " + o.assetsDir + ": no such folder"),
            std::string::npos)
      << r.errors;
  EXPECT_NE(r.errors.find("warning: JETROAD_ANALYTICS_ENDPONT names no setting"), std::string::npos)
      << r.errors;
}

TEST_F(HeadlessRunWarningsTest, ASceneFileRunsWithoutTheBuildListAndEndsWithASummary) {
  RunOptions o;
  o.assetsDir = JETROAD_ASSETS_DIR;
  o.scene = write("crate_drop.json", R"({"objects": [{"name": "Crate", "position": [0, 5, 0]}]})");
  o.frames = 30;
  RunResult r = runCapturing(o);
  ASSERT_EQ(r.code, 0) << r.errors;
  // 30 frames at 60 a second make the 0.5 s. The wall time differs from run to run, so only the
  // text around it is checked.
  EXPECT_NE(r.errors.find("jetroad run: crate_drop: 30 frames, 0.5 s of game time in "),
            std::string::npos)
      << r.errors;
  EXPECT_NE(r.errors.find(" of wall time\n"), std::string::npos) << r.errors;
  // A single line break means the summary is the only message, with no warning beside it.
  EXPECT_EQ(countOf(r.errors, "\n"), 1) << r.errors;

  o.trace = {"Crate.position"};
  r = runCapturing(o);
  EXPECT_EQ(r.errors.find("frames"), std::string::npos) << "a trace run ends with its trace";

  o.scene = (scratch / "missing.json").string();
  r = runCapturing(o);
  // A scene file that can't be read is a bad option, hence 2, while an unknown scene name in the
  // build list gives 1.
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.errors.find(o.scene + ": the scene file cannot be read"), std::string::npos)
      << r.errors;
}

TEST_F(HeadlessRunWarningsTest, ALoadErrorIsShownOnce) {
  RunOptions o;
  o.assetsDir = JETROAD_ASSETS_DIR;
  o.scene = write("broken.json",
                  R"({"objects": [{"name": "Box", "scripts": [{"class": "NoSuchScript"}]}]})");
  o.frames = 1;
  RunResult r = runCapturing(o);
  EXPECT_EQ(r.code, 1);
  // Both streams are joined before counting, so an error printed once on each would count as two
  // and fail.
  EXPECT_EQ(countOf(r.errors + r.out, "NoSuchScript"), 1) << r.out << r.errors;
  EXPECT_NE(r.errors.find("jetroad run: "), std::string::npos) << r.errors;
}

TEST_F(HeadlessRunWarningsTest, ATimelineTypesAnIdentityThroughTheStartSceneToTheMenu) {
  // The shipped settings simulate the publisher, so the gate answers without a network.
  RunOptions o;
  o.assetsDir = JETROAD_ASSETS_DIR;
  o.scene = "start";
  o.seconds = 10;
  o.preferencesFile = (scratch / "preferences.json").string();
  // The order matters: the agreement is accepted first, both fields are filled at 7 s, and Confirm
  // follows half a second later. The number has the 18 characters the form asks for, and the run's
  // end at 10 s leaves 2.5 s for the answer and the menu.
  o.inputFile = write("gate.json", R"({"events": [
      {"at": 0.5, "click": "/Canvas/Agreement/Agree"},
      {"at": 7, "type": {"field": "/SDK Root/CanvasVerified/Panel_Verified/IptFieldUserName",
                         "text": "测试玩家"}},
      {"at": 7, "type": {"field": "/SDK Root/CanvasVerified/Panel_Verified/IptFieldIdentityNum",
                         "text": "110105199003071239"}},
      {"at": 7.5, "click": "/SDK Root/CanvasVerified/Panel_Verified/BtnConfirm"}]})");
  o.trace = {"/Canvas/MainScreen/PLAY.active"};
  o.every = 60;
  RunResult r = runCapturing(o);
  ASSERT_EQ(r.code, 0) << r.errors;
  // Takes the last trace record, the state at the end of the run. PLAY.active is the only item
  // traced, so a "true" in it can only be the button's.
  std::string lastLine = r.out.substr(r.out.rfind("{\"frame\""));
  EXPECT_NE(lastLine.find("true"), std::string::npos) << "the menu's PLAY shows: " << lastLine;
  std::ifstream saved(o.preferencesFile);
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_NE(text.str().find("\"IsVerified5\""), std::string::npos) << text.str();
  EXPECT_EQ(r.out.find("110105199003071239"), std::string::npos) << "the number is never logged";
  EXPECT_EQ(r.out.find("测试玩家"), std::string::npos) << "nor the name";
}

TEST(HeadlessRunTest, RestartLoadsASceneStartedFromAFileAgain) {
  // `--scene path/to/file.json` puts the file's scene beside the build list; Restart, with no
  // level requested through the menu, loads that scene again from the file.
  const std::filesystem::path dir = test::scratchFolder("restart-file");
  const std::filesystem::path file = dir / "my_level.json";
  std::ofstream(file) << R"({"objects": [
    {"name": "GameManager", "scripts": [{"class": "tik"}]},
    {"name": "FromTheFile"},
    {"name": "Restart", "scripts": [{"class": "MenuControl", "fields": {"screenName": "restart"}}]}
  ]})";
  WorldOptions options = test::quietOptions();
  options.assetsDir = JETROAD_ASSETS_DIR;
  EngineWorld world(options);
  world.log().setSink({});
  std::string error;
  const std::string scene = sceneToStart(world, file.string(), error);
  ASSERT_TRUE(world.startScene(scene)) << error << world.lastLoadError();
  world.runFrame();
  // The object is removed and its absence confirmed before the restart, so finding it again later
  // proves that the file was loaded a second time.
  world.find("FromTheFile").destroy();
  world.runFrame();
  ASSERT_FALSE(world.find("FromTheFile"));

  world.click(world.find("Restart"));
  bool reloaded = false;
  // The reload may take several frames; the loop stops as soon as it is seen and gives up after
  // 60.
  for (int i = 0; i < 60 && !reloaded; ++i) {
    world.runFrame();
    // Both conditions are needed: the restart passes through the Loading scene, and the file's
    // object has to be back while that scene is the active one.
    reloaded = world.scenes().activeSceneName() == "Loading" && world.find("FromTheFile");
  }
  EXPECT_TRUE(reloaded) << "the file's scene is in again";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace jr
