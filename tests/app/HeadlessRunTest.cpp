/*
 * Runs whole scenes without a window through runHeadless and judges them by the exit code and the
 * two text streams. A shared set of options describes the demo drive, and the tests change single
 * fields of it. Trace output is read back as one JSON document per line, with the traced items
 * under "values".
 */
#include "app/cli/HeadlessRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

namespace jr {
namespace {

// Six seconds of the demo scene, steered by its recorded timeline. The paths hang on the assets
// folder set at build time, so the working directory does not matter.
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

// For runs that must succeed: a code other than 0 fails the test and shows the error text.
std::string run(const RunOptions& o) {
  std::ostringstream out, errors;
  EXPECT_EQ(runHeadless(o, out, errors), 0) << errors.str();
  return out.str();
}

TEST(HeadlessRunTest, SameRunGivesTheSameTraceEveryTime) {
  std::string first = run(demoDrive());
  std::string second = run(demoDrive());
  ASSERT_FALSE(first.empty());
  // The hash gives a short message when the runs differ; the full comparison after it is the one
  // that decides.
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
    // Lines of the output without traced values are passed over.
    if (!j.contains("values")) continue;
    const auto& v = j["values"];
    ASSERT_TRUE(v["Car.position"].is_array()) << line;
    // The comma joins both assignments under the if, so the first z is stored once and then kept.
    if (!seenFirst) firstZ = v["Car.position"][2].get<double>(), seenFirst = true;
    lastZ = v["Car.position"][2].get<double>();
    lastSpeed = v["Car:CarControllerV2.Speed"].get<double>();
  }
  EXPECT_GT(lastSpeed, 10) << "the car should be under way after six seconds of throttle";
  EXPECT_GT(lastZ - firstZ, 5) << "and have moved forward";
}

TEST(HeadlessRunTest, ReferenceFieldsAreTracedAsThePathsOfTheirObjects) {
  RunOptions o = demoDrive();
  // One frame gives one line of output, which can be parsed as a single document. The frame count
  // takes precedence over the six seconds that demoDrive still has set.
  o.frames = 1;
  o.inputFile.clear();
  o.trace = {"Car:CarControllerV2.Wheel_FL", "Car:CarControllerV2.chassis",
             "Car:CarControllerV2.NoSuchField"};
  auto values = nlohmann::json::parse(run(o))["values"];
  ASSERT_TRUE(values["Car:CarControllerV2.Wheel_FL"].is_string()) << values.dump();
  // rfind with position 0 matches at the very start or not at all, so this tests for the prefix
  // "/Car/": the wheel must lie below the car.
  EXPECT_EQ(values["Car:CarControllerV2.Wheel_FL"].get<std::string>().rfind("/Car/", 0), 0u)
      << values.dump();
  // A field the class does not have is traced as null and does not end the run.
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
  // A trace item or a timeline that cannot be used gives 2, a scene that cannot be started gives
  // 1. The error text has to name the culprit.
  const Case cases[] = {{badTrace, 2, "speedometer"},
                        {missingScene, 1, "no_such_scene"},
                        {missingTimeline, 2, "/nonexistent/timeline.json"}};
  for (const auto& c : cases) {
    std::ostringstream out, errors;
    EXPECT_EQ(runHeadless(c.options, out, errors), c.code) << c.fragment;
    EXPECT_NE(errors.str().find(c.fragment), std::string::npos) << errors.str();
  }
}

}  // namespace
}  // namespace jr
