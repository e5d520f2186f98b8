// Saved progress survives a process killed at any moment of a write: a thousand kills at
// random points, and after each one the file is whole and holds the last or the next save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "engine/prefs/FilePreferences.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

/// A save whose parts only match when it was written whole.
void saveGeneration(FilePreferences& prefs, int generation) {
  prefs.setString("payload", std::string(4000, static_cast<char>('a' + generation % 26)));
  prefs.setInt("generation", generation);
}

TEST(PreferencesKillTest, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
  auto dir = scratchFolder("prefs-kill");
  const auto file = dir / "prefs.json";
  ConsoleLog log;
  log.setSink({});
  // Kills land anywhere within about three saves, however fast this machine's disk syncs.
  int saveUs = 0;
  {
    FilePreferences prefs(file, log);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) saveGeneration(prefs, 0);
    saveUs = static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - start)
                                  .count() /
                              5);
  }
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> delayUs(0, std::max(3 * saveUs, 100));
  int lastSeen = 0;
  for (int kill = 0; kill < 1000; ++kill) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ConsoleLog quiet;
      quiet.setSink({});
      FilePreferences prefs(file, quiet);
      // The kill is timed from here, so it lands among the saves whatever the machine's load.
      (void)!write(ready[1], "r", 1);
      for (int generation = prefs.getInt("generation") + 1;; ++generation)
        saveGeneration(prefs, generation);
    }
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    ConsoleLog check;
    check.setSink({});
    FilePreferences prefs(file, check);
    ASSERT_TRUE(check.lines().empty()) << "kill " << kill << ": " << check.lines()[0].text;
    const int generation = prefs.getInt("generation", -1);
    ASSERT_GE(generation, lastSeen) << "kill " << kill << ": a saved state was lost";
    // The payload goes in one save before the generation: it matches this one or the next.
    const std::string payload = prefs.getString("payload");
    ASSERT_EQ(payload.size(), 4000u);
    const char letter = payload[0];
    ASSERT_TRUE(letter == 'a' + generation % 26 || letter == 'a' + (generation + 1) % 26)
        << "kill " << kill;
    ASSERT_EQ(payload.find_first_not_of(letter), std::string::npos) << "kill " << kill;
    lastSeen = generation;
  }
  EXPECT_GT(lastSeen, 0) << "the writer got to save at all";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace jr::test
