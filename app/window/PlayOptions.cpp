// `jetroad play`'s options, read by the command-line parser that `jetroad run` uses too.
#include "app/window/PlayOptions.h"

#include <cstdlib>

#include "app/cli/OptionParser.h"
#include "app/window/VehicleKeys.h"

namespace jr {

namespace {

// Describes the options in one table, from which both the parsing and the help text come. The
// table's callbacks write each value straight into the caller's PlayOptions, so a parser must not
// outlive the object it was built for. Separate functions then choose the preferences file from
// the parsed options and the environment.
auto intoPath(std::filesystem::path& target) {
  return [&target](const std::string& value, std::string&) {
    target = value;
    return true;
  };
}

// The lambdas hold references into o, so values appear there while parsing is still going on;
// after a failed parse, o may be partly filled.
OptionParser playParser(PlayOptions& o) {
  OptionParser parser("jetroad play [options]", "Plays the game in a window (needs a display).");
  parser
      .value("--scene", "NAME|FILE",
             "scene to start: a build list name or a scene file\n"
             "(default: the build list's start scene)",
             [&o](const std::string& v, std::string&) {
               o.scene = v;
               return true;
             })
      .value("--assets", "DIR", "the assets folder (default: ./assets, or next to the executable)",
             intoPath(o.assetsDir))
      .value("--prefs", "FILE",
             "the preferences file (default: jetroad/preferences.json in the\n"
             "user's config folder; kept in memory with --frames, --screenshot\n"
             "or --input, so that those leave the saved progress alone)",
             intoPath(o.preferencesFile))
      .value("--screen", "WxH", "window size in pixels (default 1280x720)",
             [&o](const std::string& v, std::string& error) {
               return readScreenSize("--screen", v, o.screenWidth, o.screenHeight, error);
             })
      .value("--input", "TIMELINE",
             "play a JSON input timeline as `jetroad run --input` does\n"
             "(see jetroad run --help); the keyboard still steers",
             intoPath(o.inputFile))
      .value("--record", "FILE",
             "write what the player did as a timeline that\n"
             "`jetroad run --input FILE` replays (exactly so with --frames)",
             intoPath(o.recordFile))
      .value("--frames", "N", "draw N frames at a fixed 1/60 s, then exit",
             [&o](const std::string& v, std::string& error) {
               // Parsed into a local first, so a rejected number leaves frames unset and does not
               // switch on the fixed-frame mode.
               long n = 0;
               if (!readPositive("--frames", v, n, error)) return false;
               o.frames = n;
               return true;
             })
      .value("--screenshot", "FILE",
             "write the last frame as PNG (with --frames, or after one frame)",
             [&o](const std::string& v, std::string& error) {
               o.screenshot = v;
               // The comparison is exact: shot.png passes, while shot.PNG and a name without an
               // extension are refused with the error below.
               if (o.screenshot.extension() == ".png") return true;
               error = "--screenshot writes PNG files; '" + v + "' does not end in .png";
               return false;
             })
      .flag("--check-display", "exit 0 when a window can be opened here, 1 when not",
            [&o] { o.checkDisplay = true; })
      .notes(vehicleKeysText() +
             "Escape is back (the exit window); the mouse is a finger. Tab switches the vehicle\n"
             "driven in explore. F1 shows or hides the inspector: the scene's objects, their\n"
             "script fields and where each frame's time goes. In a text field: type (an input\n"
             "method works), backspace, delete, left, right, home, end, ctrl+V pastes, tab goes\n"
             "to the next field, escape leaves it.\n");
  return parser;
}

}  // namespace

// Asking for help also counts as success, so the caller has to look at showHelp before playing.
bool parsePlayOptions(const std::vector<std::string>& args, PlayOptions& o, std::string& error) {
  switch (playParser(o).parse(args, error)) {
    case OptionParser::Result::HelpAsked:
      o.showHelp = true;
      return true;
    case OptionParser::Result::Failed:
      return false;
    case OptionParser::Result::Parsed:
      break;
  }
  return true;
}

std::string playHelpText() {
  // The parser needs some object for its callbacks to refer to; nothing is parsed into this one.
  PlayOptions unused;
  return playParser(unused).help();
}

std::filesystem::path defaultPreferencesFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A variable that is set but empty counts as unset and falls through to the next choice. With
  // XDG_CONFIG_HOME=/cfg the result is /cfg/jetroad/preferences.json, whatever HOME says.
  if (config && *config) return std::filesystem::path(config) / "jetroad" / "preferences.json";
  const char* home = std::getenv("HOME");
  if (home && *home)
    return std::filesystem::path(home) / ".config" / "jetroad" / "preferences.json";
  return {};
}

// An explicit --prefs wins even in a scripted run. Otherwise --frames 10 gives an empty path,
// while --record alone does not count as scripted and uses the player's own file.
std::filesystem::path preferencesFileFor(const PlayOptions& options) {
  if (!options.preferencesFile.empty()) return options.preferencesFile;
  return options.scripted() ? std::filesystem::path{} : defaultPreferencesFile();
}

}  // namespace jr
