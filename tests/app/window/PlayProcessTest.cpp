// `jetroad play` run as the player runs it, a process of its own: what it leaves in the
// player's files and what it prints.
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

namespace fs = std::filesystem;

class PlayProcessTest : public test::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped()) return;
    scratch = test::scratchFolder("window-play-process");
  }
  void TearDown() override {
    if (!scratch.empty()) fs::remove_all(scratch);
  }

  /// Runs `env <environment> jetroad play --assets <the game's> <args>` and keeps its output.
  test::CommandRun play(const std::string& environment, const std::string& args) const {
    // Under the sanitizers the game's own process meets the GL driver's allocations after
    // Mesa has unloaded it, where no suppression can name them; leaks are the in-process
    // tests' business, so this process does not look for them.
    return test::runCommand("env ASAN_OPTIONS=detect_leaks=0 " + environment + " '" +
                                std::string(JETROAD_EXECUTABLE) + "' play --assets '" +
                                std::string(JETROAD_ASSETS_DIR) + "' " + args,
                            scratch);
  }

  fs::path scratch;
};

TEST_F(PlayProcessTest, AScriptedPlayLeavesTheSavedProgressAlone) {
  // Agreeing on the start screen is saved at once ("1001"), so a run that agrees in its first
  // frame shows which file the game writes.
  std::ofstream(scratch / "agree.json")
      << R"({"events": [{"at": 0, "message": {"object": "Canvas", "operation": "Onclick_Agree"}}]})";
  const fs::path saved = scratch / "config" / "jetroad" / "preferences.json";
  const std::string savedText = R"({"ints": {"los": 4}, "strings": {}})";
  const std::string environment = "XDG_CONFIG_HOME='" + (scratch / "config").string() + "'";
  const std::string agree = "--input '" + (scratch / "agree.json").string() + "'";
  struct Case {
    std::string args;
    const char* what;
  };
  const Case cases[] = {
      {"--frames 3 " + agree, "--frames"},
      {"--screenshot '" + (scratch / "shot.png").string() + "' " + agree, "--screenshot"},
  };
  for (const Case& c : cases) {
    fs::create_directories(saved.parent_path());
    std::ofstream(saved, std::ios::trunc) << savedText;
    const test::CommandRun ran = play(environment, c.args);
    ASSERT_EQ(ran.code, 0) << c.what << ": " << ran.err;
    EXPECT_EQ(test::fileText(saved), savedText) << c.what << " leaves the player's file as it was";
    EXPECT_FALSE(fs::exists(saved.string() + ".tmp")) << c.what;
  }

  const fs::path named = scratch / "named.json";
  const test::CommandRun ran =
      play(environment, "--frames 3 " + agree + " --prefs '" + named.string() + "'");
  ASSERT_EQ(ran.code, 0) << ran.err;
  const nlohmann::json kept = nlohmann::json::parse(test::fileText(named), nullptr, false);
  EXPECT_EQ(kept.value("/ints/1001"_json_pointer, 0), 1)
      << "--prefs names the file a scripted run keeps: " << test::fileText(named);
  EXPECT_EQ(test::fileText(saved), savedText);
}

TEST_F(PlayProcessTest, WithoutASoundDeviceOneLineSaysTheGameIsSilent) {
  if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL))
    dlclose(alsa);
  else
    GTEST_SKIP() << "no ALSA library here to print its own complaints";
  // ALSA with an empty configuration knows no device at all, on any machine.
  std::ofstream(scratch / "no-devices.conf") << "";
  const test::CommandRun ran =
      play("SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH='" + (scratch / "no-devices.conf").string() + "'",
           "--frames 2 --scene drive_demo --prefs '" + (scratch / "prefs.json").string() + "'");
  ASSERT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(ran.err.find("ALSA lib"), std::string::npos) << ran.err;
  int silent = 0;
  std::istringstream lines(ran.err);
  for (std::string line; std::getline(lines, line);)
    if (line.find("silent") != std::string::npos) {
      ++silent;
      EXPECT_NE(line.find("no audio device opens"), std::string::npos) << line;
      EXPECT_NE(line.find("Unknown PCM default"), std::string::npos) << "ALSA's reason: " << line;
    }
  EXPECT_EQ(silent, 1) << ran.err;
}

}  // namespace
}  // namespace jr
