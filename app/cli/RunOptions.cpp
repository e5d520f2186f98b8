/*
 * Turns the arguments of a run into a RunOptions and holds the general help text.
 * parseRunOptions() goes through the arguments once, and two local helpers fetch the value after a
 * flag and move the shared index past it. Fields are written as their flags are met, so after a
 * false return the options may be partly changed and should not be used. The help text is a fixed
 * string, so a change to the flags or their defaults has to be made there by hand.
 */
#include "app/cli/RunOptions.h"

#include <charconv>
#include <sstream>

namespace jr {

namespace {

// Reads the whole text as one number, with the type of out choosing the method. Integers are
// decimal: "0x5eed" stops at the 'x' and is refused, and an unsigned type refuses "-1". On false
// out may still have been written, for example 12 from "12x".
template <class T>
bool parseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    std::istringstream in(text);
    in >> out;
    // The first test catches text that is no number, the second anything left after it, as in
    // "60fps".
    return in && in.peek() == EOF;
  } else {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
  }
}

// Empty items are dropped, so "a,,b," gives a and b. Spaces are kept as part of an item.
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

}  // namespace

bool parseRunOptions(const std::vector<std::string>& args, RunOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Takes the next argument whatever it looks like, so "--out --quiet" names a file "--quiet".
    // Advancing i here keeps the loop from reading the value as a flag.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // Leaves the raw text in v for the error message, such as: --fps: '0' is not a positive
    // number. The type of out selects how parseNumber() reads it.
    auto number = [&](auto& out, bool positive) {
      if (!value(v)) return false;
      if (!parseNumber(v, out) || (positive && !(out > 0))) {
        error = flag + ": '" + v + "' is not a" + (positive ? " positive" : "") + " number";
        return false;
      }
      return true;
    };
    if (flag == "--scene") {
      if (!value(o.scene)) return false;
    } else if (flag == "--frames") {
      // frames is an optional, so the number goes into a plain long first and the optional is
      // filled only once the value has passed. --seconds works the same way.
      long n = 0;
      if (!number(n, true)) return false;
      o.frames = n;
    } else if (flag == "--seconds") {
      double s = 0;
      if (!number(s, true)) return false;
      o.seconds = s;
    } else if (flag == "--fps") {
      if (!number(o.fps, true)) return false;
    } else if (flag == "--every") {
      if (!number(o.every, true)) return false;
    } else if (flag == "--seed") {
      // Zero is allowed here, since positive is false; the unsigned type already keeps negative
      // numbers out.
      if (!number(o.seed, false)) return false;
    } else if (flag == "--screen") {
      if (!value(v)) return false;
      auto x = v.find('x');
      // The missing 'x' is tested first because the substr() calls depend on its position. Each
      // side is parsed as an int, so a side too large for one is refused, as are zero and negative
      // sizes.
      if (x == std::string::npos || !parseNumber(v.substr(0, x), o.screenWidth) ||
          !parseNumber(v.substr(x + 1), o.screenHeight) || o.screenWidth <= 0 ||
          o.screenHeight <= 0) {
        error = "--screen: '" + v + "' is not WIDTHxHEIGHT";
        return false;
      }
    } else if (flag == "--input") {
      if (!value(o.inputFile)) return false;
    } else if (flag == "--trace") {
      if (!value(v)) return false;
      // Fields are appended, so several --trace flags add up, while for the other flags with a
      // value the last one given wins.
      for (auto& item : splitList(v)) o.trace.push_back(item);
    } else if (flag == "--out") {
      if (!value(o.outFile)) return false;
    } else if (flag == "--assets") {
      if (!value(o.assetsDir)) return false;
    } else if (flag == "--prefs") {
      if (!value(o.preferencesFile)) return false;
    } else if (flag == "--quiet") {
      o.quiet = true;
    } else {
      error = "unknown argument '" + flag + "' (see jetroad --help)";
      return false;
    }
  }
  // Checked after the loop so that the order of the two flags does not matter. Giving neither is
  // accepted and leaves both empty.
  if (o.frames && o.seconds) {
    error = "give --frames or --seconds, not both";
    return false;
  }
  return true;
}

const char* helpText() {
  // A raw string, so quotes and line breaks stand as they are, but a ')' directly followed by a
  // '"' in the text would end it early. The returned pointer refers to static storage, stays valid
  // for the whole program and must not be freed.
  return R"(jetroad - a 3D vehicle game

Usage:
  jetroad run [options]     run a scene headless at a fixed frame time
  jetroad play [options]    play in a window (needs a display)
  jetroad --help            this text

Options of run:
  --scene NAME          scene to start (default: the build list's start scene)
  --frames N            run N frames, or
  --seconds S           run S seconds of frame time (default 10)
  --fps F               frames per second of the fixed frame time (default 60)
  --input TIMELINE      a JSON input timeline: {"events": [{"at": seconds, ...}, ...]} where an
                        event sets "axis": {"Vertical": 1}, "button": {"Jump": true},
                        "key": {"l": true}, "tilt": [x, y, z], "touches": [{"fingerId": 0,
                        "position": [x, y], "phase": "began"}], "click": "/Path/To/Object",
                        "message": {"object": "Name", "operation": "op", "argument": "text"},
                        "pointer": {"object": "Knob", "phase": "down"|"drag"|"up",
                        "position": [x, y]}; values hold until an event changes them
  --trace FIELDS        comma-separated values to trace each frame:
                          Name.position  Name.rotation  Name.velocity  Name.active
                          Name:Class.field  (a script field)   Class::field (a static field)
                        Name is an object name or a /path
  --every N             trace every N-th frame (default 1)
  --out FILE            write the trace there instead of standard output
  --assets DIR          the assets folder (default: ./assets, or next to the executable)
  --prefs FILE          the preferences file (default: kept in memory)
  --seed N              random seed (default fixed, so runs repeat exactly)
  --screen WxH          screen size in pixels (default 1280x720)
  --quiet               leave log lines out of the trace

Options of play:
  --scene NAME          scene to start (default: the build list's start scene)
  --assets DIR          the assets folder (default: ./assets, or next to the executable)
  --prefs FILE          the preferences file (default: jetroad/preferences.json in the
                        user's config folder)
  --screen WxH          window size in pixels (default 1280x720)
  --frames N            draw N frames at a fixed 1/60 s, then exit
  --screenshot FILE     write the last frame as PNG (with --frames, or after one frame)
  --check-display       exit 0 when a window can be opened here, 1 when not
Keys: arrows or WASD steer and drive, space is Jump, left ctrl is Fire1, escape is back;
the mouse is a finger.

The trace is JSON lines: {"frame": n, "time": t, "values": {...}} per traced frame and
{"log": "info"|"warning"|"error", "frame": n, "text": "..."} for each log line.
)";
}

}  // namespace jr
