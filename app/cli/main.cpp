// The jetroad executable: `jetroad run` plays a scene headless at a fixed frame time and
// writes a trace; `jetroad play` is the windowed front end.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/Autopilot.h"
#include "app/cli/HeadlessRun.h"
#include "app/cli/RunOptions.h"
#include "app/window/PlayCommand.h"
#include "app/window/PlayOptions.h"
#include "app/window/Window.h"

namespace jr {
namespace {

// Returns 2 when the arguments or the output file cannot be used, 0 after printing help, and
// otherwise whatever runHeadless() returns.
int run(const std::vector<std::string>& args) {
  RunOptions options;
  std::string error;
  if (!parseRunOptions(args, options, error)) {
    std::cerr << "jetroad run: " << error << "\n";
    return 2;
  }
  if (options.showHelp) {
    std::cout << runHelpText();
    return 0;
  }
  if (options.outFile.empty()) return runHeadless(options, std::cout, std::cerr);
  // Opening the file empties an earlier one of that name. It happens before the run, so a path
  // that cannot be written is reported before any frame is played.
  std::ofstream file(options.outFile);
  if (!file) {
    std::cerr << "jetroad run: cannot write " << options.outFile << "\n";
    return 2;
  }
  return runHeadless(options, file, std::cerr);
}

// Fills the same RunOptions as run(), but through its own parser and with its own help text.
int autopilot(const std::vector<std::string>& args) {
  RunOptions options;
  std::string error;
  if (!parseAutopilotOptions(args, options, error)) {
    std::cerr << "jetroad autopilot: " << error << "\n";
    return 2;
  }
  if (options.showHelp) {
    std::cout << autopilotHelpText();
    return 0;
  }
  return runAutopilot(options, std::cout, std::cerr);
}

int play(const std::vector<std::string>& args) {
  PlayOptions options;
  std::string error;
  if (!parsePlayOptions(args, options, error)) {
    std::cerr << "jetroad play: " << error << "\n";
    return 2;
  }
  if (options.showHelp) {
    std::cout << playHelpText();
    return 0;
  }
  // A display check ends here: the exit code is the whole answer, and no preferences file is
  // chosen.
  if (options.checkDisplay) return Window::canOpen(error) ? 0 : 1;
  options.preferencesFile = preferencesFileFor(options);
  return runPlay(options);
}

}  // namespace
}  // namespace jr

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << jr::helpText();
    // Asking for help is a success, while giving no arguments prints the same text but counts as a
    // usage error.
    return args.empty() ? 2 : 0;
  }
  std::string command = args[0];
  // The command's name is removed so that the command parsers see only what follows it. It was
  // copied first, because erase() moves the next argument into its place.
  args.erase(args.begin());
  if (command == "run") return jr::run(args);
  if (command == "play") return jr::play(args);
  if (command == "autopilot") return jr::autopilot(args);
  std::cerr << "jetroad: unknown command '" << command << "' (see jetroad --help)\n";
  return 2;
}
