// Starting and stopping the tests' Xvfb.
#include "tests/app/window/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

// Runs one Xvfb server for the test process and ends it when the shared object is destroyed. The
// constructor spawns the server, reads its display number from a pipe, exports it as DISPLAY and
// only then stores the pid. A failure on the way leaves pid_ at -1 and a reason for the caller.
extern char** environ;

namespace jr::test {

XvfbDisplay& XvfbDisplay::shared() {
  static XvfbDisplay display;
  return display;
}

XvfbDisplay::XvfbDisplay() {
  int fds[2];
  if (pipe(fds) != 0) {
    reason_ = "cannot make a pipe for Xvfb";
    return;
  }
  // Xvfb writes the display number it took to -displayfd, so parallel tests never collide.
  std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                   "-screen",   "0",          "1280x720x24",
                                   "-nolisten", "tcp",        "-noreset"};
  std::vector<char*> argv;
  // These pointers reach into the strings of args, which must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, read sees end of file if Xvfb exits early.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    reason_ = "Xvfb is not installed (tools/setup.sh installs it)";
    return;
  }
  std::string number;
  // The 20 s limit applies to each byte, not to the whole number.
  pollfd waitFor{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&waitFor, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    reason_ = "Xvfb did not start";
    return;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  // The window code must meet this server, not a driver that draws nowhere.
  unsetenv("SDL_VIDEODRIVER");
  pid_ = pid;
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace jr::test
