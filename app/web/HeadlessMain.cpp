// `jetroad-headless.js run ...` under node: the engine and scripts as the browser runs them,
// without a page, reading the source tree's files directly. It plays a scene exactly as
// `jetroad run` does, so the two traces can be compared line by line.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/HeadlessRun.h"
#include "app/cli/RunOptions.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] != "run") {
    std::cerr << "jetroad-headless: usage: run [options] (see jetroad run --help)\n";
    return 2;
  }
  args.erase(args.begin());
  jr::RunOptions options;
  std::string error;
  if (!jr::parseRunOptions(args, options, error)) {
    std::cerr << "jetroad-headless run: " << error << "\n";
    return 2;
  }
  if (options.showHelp) {
    std::cout << jr::runHelpText();
    return 0;
  }
  if (options.outFile.empty()) return jr::runHeadless(options, std::cout, std::cerr);
  std::ofstream file(options.outFile);
  if (!file) {
    std::cerr << "jetroad-headless run: cannot write " << options.outFile << "\n";
    return 2;
  }
  return jr::runHeadless(options, file, std::cerr);
}
