// Command line of the jetroad executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace jr {

struct RunOptions {
  std::string scene;              // a build list name or a scene file; empty: the start scene
  std::optional<long> frames;     // --frames N
  std::optional<double> seconds;  // --seconds S
  double fps = 60;
  std::string inputFile;           // --input TIMELINE.json
  std::vector<std::string> trace;  // --trace a,b,c
  long every = 1;                  // trace every N-th frame
  std::string outFile;             // --out FILE, standard output when empty
  std::string assetsDir;           // --assets DIR
  std::string preferencesFile;     // --prefs FILE, in memory when empty
  unsigned long long seed = 0x5eed;
  int screenWidth = 1280, screenHeight = 720;
  bool quiet = false;     // no log lines in the trace
  bool progress = false;  // --progress: mission progress lines instead of log lines
  bool showHelp = false;  // --help: print runHelpText() and run nothing
};

/// Parses the arguments after "run". On a bad argument returns false with `error` set.
bool parseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& error);

/// `jetroad --help`: the commands.
const char* helpText();
/// `jetroad run --help`: its options and the formats of the timeline and the trace.
std::string runHelpText();

}  // namespace jr
