// `jetroad autopilot` and `jetroad run --progress`: the autopilot wins a real level and writes
// a timeline that wins again when played; a run prints a mission's progress as it happens.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/Autopilot.h"
#include "app/cli/HeadlessRun.h"
#include "app/cli/InputTimeline.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Checks the autopilot and the progress report from end to end by calling the command functions
// directly and reading what they print. The first test drives a level, reads the timeline back
// from disk and replays it, so the file itself must be enough to win. The others cover refused
// options, a scene without a mission, and the exact order of progress lines. Output is split with
// linesOf, and timeOf reads the time from lines containing " at ".
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The number after "at " in a progress line.
double timeOf(const std::string& line) { return std::stod(line.substr(line.rfind(" at ") + 4)); }

TEST(AutopilotCommandTest, DrivesALevelAndWritesATimelineThatWinsWhenPlayed) {
  const auto dir = scratchFolder("autopilot");
  RunOptions options;
  std::string error;
  ASSERT_TRUE(parseAutopilotOptions(
      {"--scene", "1", "--out", (dir / "1.json").string(), "--assets", JETROAD_ASSETS_DIR}, options,
      error))
      << error;
  std::ostringstream out, errors;
  ASSERT_EQ(runAutopilot(options, out, errors), 0) << errors.str();
  const std::vector<std::string> lines = linesOf(out.str());
  ASSERT_GE(lines.size(), 4u);
  // Searching backwards from position 0 can only match at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(lines[0].rfind("checkpoint 1/3 at ", 0), 0u) << lines[0];
  EXPECT_NE(out.str().find("\nwon at "), std::string::npos);
  EXPECT_NE(out.str().find("the timeline wins when played"), std::string::npos);

  InputTimeline timeline;
  ASSERT_TRUE(timeline.readFile((dir / "1.json").string(), error)) << error;
  EXPECT_GT(timeline.size(), 3u);
  std::vector<std::string> progress;
  // Plays the timeline just read from the file, with the same options the autopilot drove with.
  const MissionState end = replayMission(options, timeline, progress, error);
  EXPECT_TRUE(end.won) << error;
  // Matches the total in "checkpoint 1/3" above.
  EXPECT_EQ(end.reached, 3);
  std::filesystem::remove_all(dir);
}

// Refusals come at two stages: bad arguments fail while parsing, but a scene without a mission
// parses well and is refused only when the autopilot runs, with status 2. The error need only
// contain the expected part, such as the option's name.
TEST(AutopilotCommandTest, RefusesWhatItCannotDrive) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"--out", "x.json"}, "--scene is needed"},
      {{"--scene", "1"}, "--out is needed"},
      {{"--scene", "1", "--out", "x.json", "--seconds", "-3"}, "--seconds"},
      {{"--scene", "1", "--out", "x.json", "--speed", "3"}, "--speed"},
  };
  for (const Case& c : cases) {
    RunOptions options;
    std::string error;
    EXPECT_FALSE(parseAutopilotOptions(c.args, options, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }

  RunOptions options;
  std::string error;
  ASSERT_TRUE(parseAutopilotOptions(
      {"--scene", "drive_demo", "--out", "unused.json", "--assets", JETROAD_ASSETS_DIR}, options,
      error));
  std::ostringstream out, errors;
  EXPECT_EQ(runAutopilot(options, out, errors), 2);
  EXPECT_NE(errors.str().find("no mission here"), std::string::npos) << errors.str();
  // The path is relative, so this looks in the working directory, where a file would have landed.
  EXPECT_FALSE(std::filesystem::exists("unused.json"));
}

TEST(AutopilotCommandTest, RunWithProgressPrintsEachCheckpointTheWinAndTheTotal) {
  RunOptions options;
  options.assetsDir = JETROAD_ASSETS_DIR;
  options.scene = "1";
  options.seconds = 120;
  options.inputFile = JETROAD_SOURCE_DIR "/tests/autopilot/1.json";
  options.progress = true;
  std::ostringstream out, errors;
  ASSERT_EQ(runHeadless(options, out, errors), 0) << errors.str();
  const std::vector<std::string> lines = linesOf(out.str());
  // One heading, three checkpoints, the win and the total make six lines.
  ASSERT_EQ(lines.size(), 6u) << out.str();
  EXPECT_EQ(lines[0], "1: 3 checkpoints to pass, then the finish");
  double last = 0;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(lines[i].rfind("  checkpoint " + std::to_string(i) + "/3 at ", 0), 0u) << lines[i];
    EXPECT_GT(timeOf(lines[i]), last) << "in time order";
    last = timeOf(lines[i]);
  }
  EXPECT_EQ(lines[4].rfind("  won at ", 0), 0u) << lines[4];
  EXPECT_EQ(lines[5].rfind("1: won, checkpoints 3/3, ", 0), 0u) << lines[5];
  EXPECT_TRUE(errors.str().empty()) << errors.str();
}

TEST(AutopilotCommandTest, RunWithProgressOnASceneWithoutAMissionSaysSoAndRuns) {
  RunOptions options;
  options.assetsDir = JETROAD_ASSETS_DIR;
  options.scene = "drive_demo";
  options.frames = 10;
  options.progress = true;
  std::ostringstream out, errors;
  // A missing mission is only reported on the error stream: the run still returns 0 and completes
  // its ten frames.
  EXPECT_EQ(runHeadless(options, out, errors), 0);
  EXPECT_NE(errors.str().find("--progress: drive_demo has no mission"), std::string::npos)
      << errors.str();
  EXPECT_NE(errors.str().find("10 frames"), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace jr::test
