// `jetroad play`'s arguments.
#include "app/window/PlayOptions.h"

#include <SDL_keyboard.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "app/window/Inspector.h"
#include "app/window/KeyboardInput.h"
#include "app/window/VehicleKeys.h"

namespace jr {
namespace {

// Feeds argument lists to the `play` parser and checks the options, the error text, the
// preferences path and the help that come out. The parsing cases give parsePlayOptions an options
// object and an error string; success is read from the first, refusal from the second. The
// preferences cases rewrite environment variables, which the whole test process shares, so they
// copy the old values first and put them back at the end. The help cases search the printed text,
// one of them against the live key binding table, so a key bound without a line of help fails
// here.
TEST(PlayOptionsTest, ReadsEveryOption) {
  PlayOptions o;
  std::string error;
  ASSERT_TRUE(
      parsePlayOptions({"--scene", "drive_demo", "--assets", "/a", "--prefs", "/p.json", "--screen",
                        "800x600", "--frames", "12", "--screenshot", "/tmp/s.png"},
                       o, error))
      << error;
  EXPECT_EQ(o.scene, "drive_demo");
  EXPECT_EQ(o.assetsDir, "/a");
  EXPECT_EQ(o.preferencesFile, "/p.json");
  EXPECT_EQ(o.screenWidth, 800);
  EXPECT_EQ(o.screenHeight, 600);
  EXPECT_EQ(o.frameCount(), 12);
  EXPECT_EQ(o.screenshot, "/tmp/s.png");
  EXPECT_TRUE(o.fixedFrames());
  EXPECT_FALSE(o.checkDisplay);
}

TEST(PlayOptionsTest, WithoutFramesOrScreenshotRunsInRealTime) {
  PlayOptions o;
  std::string error;
  // An empty argument list is valid and leaves the defaults, a 1280 by 720 screen with no fixed
  // frame count.
  ASSERT_TRUE(parsePlayOptions({}, o, error));
  EXPECT_FALSE(o.fixedFrames());
  EXPECT_EQ(o.screenWidth, 1280);
  EXPECT_EQ(o.screenHeight, 720);
}

TEST(PlayOptionsTest, AScreenshotAloneRendersOneFixedFrame) {
  PlayOptions o;
  std::string error;
  ASSERT_TRUE(parsePlayOptions({"--screenshot", "shot.png"}, o, error));
  EXPECT_TRUE(o.fixedFrames());
  // No --frames was given, so the 1 comes from the screenshot alone.
  EXPECT_EQ(o.frameCount(), 1);
}

TEST(PlayOptionsTest, CheckDisplayIsAFlag) {
  PlayOptions o;
  std::string error;
  ASSERT_TRUE(parsePlayOptions({"--check-display"}, o, error));
  EXPECT_TRUE(o.checkDisplay);
}

TEST(PlayOptionsTest, BadArgumentsAreRefusedWithWhatWasWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // Each row pairs a refused list with a fragment its error must contain, so the wording around
  // the fragment is free to change. The fragments quote the player's own text: "0x600" fits the
  // WIDTHxHEIGHT form but asks for a width of 0, and "800x600x2" has one part too many.
  const Case cases[] = {
      {{"--scene"}, "--scene needs a value"},
      {{"--frames", "0"}, "'0'"},
      {{"--frames", "ten"}, "'ten'"},
      {{"--frames", "-3"}, "'-3'"},
      {{"--screen", "800"}, "WIDTHxHEIGHT"},
      {{"--screen", "0x600"}, "'0x600'"},
      {{"--screen", "800x600x2"}, "'800x600x2'"},
      {{"--screenshot", "shot.jpg"}, "shot.jpg"},
      {{"--fullscreen"}, "unknown argument '--fullscreen'"},
  };
  for (const Case& c : cases) {
    PlayOptions o;
    std::string error;
    EXPECT_FALSE(parsePlayOptions(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(PlayOptionsTest, PreferencesLiveInTheUsersConfigFolder) {
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  const char* savedHome = std::getenv("HOME");
  // The values are copied because setenv and unsetenv may invalidate the pointers getenv returned.
  // From here on the pointers only tell whether a variable was set at all.
  const std::string config = savedConfig ? savedConfig : "", home = savedHome ? savedHome : "";

  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(defaultPreferencesFile(), "/cfg/jetroad/preferences.json");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(defaultPreferencesFile(), "/home/player/.config/jetroad/preferences.json");
  // With neither variable set there is no folder to build on, and the answer is an empty path
  // rather than a relative one.
  unsetenv("HOME");
  EXPECT_TRUE(defaultPreferencesFile().empty());

  // Both variables are unset by now, so one that was absent at the start needs nothing done.
  if (savedConfig) setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  if (savedHome) setenv("HOME", home.c_str(), 1);
}

TEST(PlayOptionsTest, AScriptedRunKeepsItsPreferencesInMemoryUnlessPrefsNamesAFile) {
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string config = savedConfig ? savedConfig : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  struct Case {
    std::vector<std::string> args;
    std::filesystem::path expected;
  };
  // An empty expected path means that no file is kept. --frames, --screenshot and --input each
  // cause that by themselves, --record does not, and an explicit --prefs wins over them.
  const Case cases[] = {
      {{}, "/cfg/jetroad/preferences.json"},
      {{"--scene", "menu", "--record", "r.json"}, "/cfg/jetroad/preferences.json"},
      {{"--frames", "3"}, ""},
      {{"--screenshot", "s.png"}, ""},
      {{"--input", "t.json"}, ""},
      {{"--frames", "3", "--prefs", "mine.json"}, "mine.json"},
      {{"--prefs", "mine.json"}, "mine.json"},
  };
  for (const Case& c : cases) {
    PlayOptions o;
    std::string error;
    ASSERT_TRUE(parsePlayOptions(c.args, o, error)) << error;
    EXPECT_EQ(preferencesFileFor(o), c.expected) << testing::PrintToString(c.args);
  }
  if (savedConfig)
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

TEST(PlayOptionsTest, HelpNamesEveryKeyTheWindowBinds) {
  const std::string help = playHelpText();
  // The inspector's key, the keyboard's axes and buttons, the keys scripts read by name, and
  // the keys a text field takes.
  EXPECT_NE(help.find(std::string(SDL_GetKeyName(Inspector::kToggleKey)) + " shows or hides the "
                                                                           "inspector"),
            std::string::npos)
      << help;
  for (const char* key :
       {"Escape is back", "L ", "Tab", "backspace", "delete", "home", "end", "ctrl+V", "tab goes"})
    EXPECT_NE(help.find(key), std::string::npos) << key << "\n" << help;
  // The key list's first column: "    Left, A         turn left [LEFT]" names Left and A.
  std::vector<std::string> listed;
  // Key names are gathered into whole entries, so that a short one such as "A" cannot be satisfied
  // by a letter inside some other word.
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("    ")) continue;
    // The column ends at the first double space after the indent. In the example it is found at
    // index 11, so substr takes 11 - 4 = 7 characters, "Left, A". Without a double space the count
    // is huge and substr stops at the line's end.
    std::istringstream keys(line.substr(4, line.find("  ", 4) - 4));
    // Splitting "Left, A" at the comma gives "Left" and " A"; the one leading space is dropped so
    // that the second equals its label.
    for (std::string key; std::getline(keys, key, ',');)
      listed.push_back(key.starts_with(" ") ? key.substr(1) : key);
  }
  for (const KeyBinding& b : keyBindings())
    EXPECT_NE(std::find(listed.begin(), listed.end(), keyLabel(keyNameOf(b.key))), listed.end())
        << keyNameOf(b.key) << "\n"
        << help;
}

TEST(PlayOptionsTest, HelpAndTheTimelineOptionsShareRunsParser) {
  PlayOptions o;
  std::string error;
  ASSERT_TRUE(parsePlayOptions({"--input", "t.json", "--record", "r.json"}, o, error)) << error;
  EXPECT_EQ(o.inputFile, "t.json");
  EXPECT_EQ(o.recordFile, "r.json");
  ASSERT_TRUE(parsePlayOptions({"--help"}, o, error)) << error;
  EXPECT_TRUE(o.showHelp);
  const std::string help = playHelpText();
  for (const char* option : {"--scene NAME|FILE", "--input TIMELINE", "--record FILE",
                             "--screenshot FILE", "--check-display", "--help"})
    EXPECT_NE(help.find(option), std::string::npos) << option << "\n" << help;
  // The help must also leave things out: an option of `run` showing up here would mean that the
  // two commands' lists had been mixed.
  EXPECT_EQ(help.find("--trace"), std::string::npos) << "run's options stay with run";
}

}  // namespace
}  // namespace jr
