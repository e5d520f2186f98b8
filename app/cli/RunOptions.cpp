/*
 * Builds the option table of the run command and applies it to a RunOptions. runParser() ties each
 * option to a callback that writes into the struct it is given, and parseRunOptions() and
 * runHelpText() both use that one table, so an option added there is both accepted and listed.
 * Checks on a single value sit in the callbacks, while the one rule that spans two options is
 * tested after the parse. helpText() is separate fixed text for the executable as a whole.
 */
#include "app/cli/RunOptions.h"

#include <charconv>
#include <sstream>

#include "app/cli/OptionParser.h"

namespace jr {

namespace {

// Empty pieces are dropped: "a,,b," gives a and b, and an empty text gives an empty list.
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

// The returned reader keeps a reference to target, so the string must outlive the parser that
// holds the reader. It accepts any text, even an empty one.
auto into(std::string& target) {
  return [&target](const std::string& value, std::string&) {
    target = value;
    return true;
  };
}

const char* const kRunNotes =
    R"(A timeline is JSON: {"events": [{"at": seconds, ...}, ...]} where an event sets
"axis": {"Vertical": 1}, "button": {"Jump": true}, "key": {"l": true}, "tilt": [x, y, z],
"touches": [{"fingerId": 0, "position": [x, y], "phase": "began"}], "click": "/Path/To/Object",
"message": {"object": "Name", "operation": "op", "argument": "text"}, "pointer": {"object":
"Knob", "phase": "down"|"drag"|"up", "position": [x, y]}, "type": {"field": "/Path/To/Field",
"text": "typed"}, "mouse": {"phase": "press"|"move"|"release", "position": [x, y] in screen
sizes 0 to 1, "object": "/Path"}; values hold until an event changes them. `jetroad play
--record FILE` writes one; assets/FORMAT.md describes each.

The trace is JSON lines: {"frame": n, "time": t, "values": {...}} per traced frame and
{"log": "info"|"warning"|"error", "frame": n, "text": "..."} for each log line. Without
--trace the run ends with a one-line summary on standard error.
)";

// The callbacks hold references into o, so o has to live for as long as the returned parser is
// used. A field changes only when its callback runs, which is how the defaults in RunOptions
// survive.
OptionParser runParser(RunOptions& o) {
  OptionParser parser("jetroad run [options]",
                      "Runs a scene headless at a fixed frame time and writes a trace.");
  parser
      .value("--scene", "NAME|FILE",
             "scene to start: a build list name or a scene file\n"
             "(default: the build list's start scene)",
             into(o.scene))
      .value("--frames", "N", "run N frames, or",
             [&o](const std::string& v, std::string& error) {
               // The number goes into a local first, so a bad value leaves frames unset instead of
               // holding a number nobody asked for.
               long n = 0;
               if (!readPositive("--frames", v, n, error)) return false;
               o.frames = n;
               return true;
             })
      .value("--seconds", "S", "run S seconds of frame time (default 10)",
             [&o](const std::string& v, std::string& error) {
               double s = 0;
               if (!readPositive("--seconds", v, s, error)) return false;
               o.seconds = s;
               return true;
             })
      .value("--fps", "F", "frames per second of the fixed frame time (default 60)",
             [&o](const std::string& v, std::string& error) {
               return readPositive("--fps", v, o.fps, error);
             })
      .value("--input", "TIMELINE", "a JSON input timeline (below)", into(o.inputFile))
      .value("--trace", "FIELDS",
             "comma-separated values to trace each frame:\n"
             "  Name.position  Name.rotation  Name.velocity  Name.active\n"
             "  Name:Class.field  (a script field)   Class::field (a static field)\n"
             "Name is an object name or a /path",
             [&o](const std::string& v, std::string&) {
               // Appending keeps what an earlier --trace put there: "a,b" and then "c" leave a, b
               // and c.
               for (auto& item : splitList(v)) o.trace.push_back(item);
               return true;
             })
      .value("--every", "N", "trace every N-th frame (default 1)",
             [&o](const std::string& v, std::string& error) {
               return readPositive("--every", v, o.every, error);
             })
      .value("--out", "FILE", "write the trace there instead of standard output", into(o.outFile))
      .value("--assets", "DIR", "the assets folder (default: ./assets, or next to the executable)",
             into(o.assetsDir))
      .value("--prefs", "FILE", "the preferences file (default: kept in memory)",
             into(o.preferencesFile))
      .value("--seed", "N", "random seed (default fixed, so runs repeat exactly)",
             [&o](const std::string& v, std::string& error) {
               // from_chars stops at the first character that does not fit, so the end check is
               // what turns down "12abc", where it reads 12 and reports success. A number too
               // large for the type comes back as an error code and gets the same message.
               auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
               if (ec == std::errc() && end == v.data() + v.size()) return true;
               error = "--seed: '" + v + "' is not a whole number";
               return false;
             })
      .value("--screen", "WxH", "screen size in pixels (default 1280x720)",
             [&o](const std::string& v, std::string& error) {
               return readScreenSize("--screen", v, o.screenWidth, o.screenHeight, error);
             })
      .flag("--quiet", "leave log lines out of the trace", [&o] { o.quiet = true; })
      .flag("--progress",
            "a mission's progress instead of log lines: a line per checkpoint\n"
            "and screen with its game time; the run ends a second after a win",
            [&o] { o.progress = true; })
      .notes(kRunNotes);
  return parser;
}

}  // namespace

bool parseRunOptions(const std::vector<std::string>& args, RunOptions& o, std::string& error) {
  switch (runParser(o).parse(args, error)) {
    // Help returns before the check of --frames against --seconds, so asking for it succeeds even
    // beside a pair that would be refused.
    case OptionParser::Result::HelpAsked:
      o.showHelp = true;
      return true;
    case OptionParser::Result::Failed:
      return false;
    case OptionParser::Result::Parsed:
      break;
  }
  // Both are optionals, so this sees whether an option was given, not its value. With neither
  // given both stay empty and the parse still succeeds.
  if (o.frames && o.seconds) {
    error = "give --frames or --seconds, not both";
    return false;
  }
  return true;
}

std::string runHelpText() {
  // Nothing is parsed here; the struct only gives the callbacks something to refer to.
  RunOptions unused;
  return runParser(unused).help();
}

const char* helpText() {
  return R"(jetroad - a 3D vehicle game

Usage:
  jetroad run [options]        run a scene headless at a fixed frame time
  jetroad play [options]       play in a window (needs a display)
  jetroad autopilot [options]  drive a mission headless and write its input timeline
  jetroad --help               this text
  jetroad COMMAND --help       the options of each command

Settings (assets/settings.json) can be overridden by environment variables: a key's
variable is JETROAD_ and the key in upper case with dots as underscores
(analytics.endpoint -> JETROAD_ANALYTICS_ENDPOINT).
)";
}

}  // namespace jr
