/*
 * Runs the parser of the run command on argument lists and checks what comes out: filled options
 * on success, or false with an error text on failure. Each parse starts from a fresh RunOptions
 * and an empty error, so no value can carry over from one case to the next. The help texts are
 * checked by searching for the phrases a user needs, which leaves their layout free to change.
 */
#include "app/cli/RunOptions.h"

#include <gtest/gtest.h>

namespace jr {
namespace {

TEST(RunOptionsTest, ReadsEveryOption) {
  RunOptions o;
  std::string error;
  // --trace appears twice and its first value holds a comma. Values are split at commas and later
  // ones are appended, so the two arguments give three entries in the order written.
  ASSERT_TRUE(
      parseRunOptions({"--scene", "drive_demo", "--frames",  "120",     "--fps",
                       "30",      "--input",    "t.json",    "--trace", "Car.position,Car:X.y",
                       "--trace", "tik::los",   "--every",   "5",       "--out",
                       "o.jsonl", "--screen",   "1920x1080", "--seed",  "7",
                       "--quiet"},
                      o, error))
      << error;
  EXPECT_EQ(o.scene, "drive_demo");
  EXPECT_EQ(o.frames, 120);
  EXPECT_DOUBLE_EQ(o.fps, 30);
  EXPECT_EQ(o.inputFile, "t.json");
  EXPECT_EQ(o.trace, (std::vector<std::string>{"Car.position", "Car:X.y", "tik::los"}));
  EXPECT_EQ(o.every, 5);
  EXPECT_EQ(o.outFile, "o.jsonl");
  EXPECT_EQ(o.screenWidth, 1920);
  EXPECT_EQ(o.screenHeight, 1080);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_TRUE(o.quiet);
}

TEST(RunOptionsTest, RejectsBadArgumentsNamingThem) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // Each fragment only has to occur somewhere in the error, so the wording around it may change.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "'ten' is not a positive number"},
      {{"--fps", "0"}, "--fps"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--screen", "1920"}, "not WIDTHxHEIGHT"},
      {{"--frames", "10", "--seconds", "2"}, "not both"},
      {{"--speed"}, "unknown argument '--speed'"},
  };
  for (const auto& c : cases) {
    RunOptions o;
    std::string error;
    EXPECT_FALSE(parseRunOptions(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

TEST(RunOptionsTest, HelpIsAnsweredWithTheOptionsOfRun) {
  // Asking for help is a successful parse, even after other options, so a caller has to look at
  // showHelp before it starts a run.
  for (const auto& args : {std::vector<std::string>{"--help"}, {"--scene", "x", "-h"}}) {
    RunOptions o;
    std::string error;
    ASSERT_TRUE(parseRunOptions(args, o, error)) << error;
    EXPECT_TRUE(o.showHelp);
  }
  const std::string help = runHelpText();
  // The value names are part of the search, so "--screen WxH" cannot be met by a longer option
  // that merely begins with --screen.
  for (const char* option :
       {"--scene NAME|FILE", "--frames N", "--seconds S", "--fps F", "--input TIMELINE",
        "--trace FIELDS", "--every N", "--out FILE", "--assets DIR", "--prefs FILE", "--seed N",
        "--screen WxH", "--quiet", "--help"})
    EXPECT_NE(help.find(option), std::string::npos) << option << "\n" << help;
  EXPECT_EQ(help.find("--screenshot"), std::string::npos) << "play's options stay with play";
}

TEST(RunOptionsTest, TheCommandsHelpTellsHowSettingsMapToEnvironmentVariables) {
  EXPECT_NE(std::string(helpText()).find("analytics.endpoint -> JETROAD_ANALYTICS_ENDPOINT"),
            std::string::npos);
}

}  // namespace
}  // namespace jr
