// Parsing of `jetroad play`'s arguments.
#include "app/window/PlayOptions.h"

#include <charconv>
#include <cstdlib>

namespace jr {

namespace {

bool parseWhole(const std::string& text, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

/// "WxH" with both sides at least 1 pixel.
bool parseScreen(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  long w = 0, h = 0;
  if (!parseWhole(text.substr(0, x), w) || !parseWhole(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

bool parsePlayOptions(const std::vector<std::string>& args, PlayOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = flag + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (flag == "--scene") {
      if (!value(o.scene)) return false;
    } else if (flag == "--assets") {
      if (!value(text)) return false;
      o.assetsDir = text;
    } else if (flag == "--prefs") {
      if (!value(text)) return false;
      o.preferencesFile = text;
    } else if (flag == "--screen") {
      if (!value(text)) return false;
      if (!parseScreen(text, o.screenWidth, o.screenHeight)) {
        error = "--screen wants WIDTHxHEIGHT in pixels (for example 1280x720), not '" + text + "'";
        return false;
      }
    } else if (flag == "--frames") {
      if (!value(text)) return false;
      long n = 0;
      if (!parseWhole(text, n) || n < 1) {
        error = "--frames wants a whole number of at least 1, not '" + text + "'";
        return false;
      }
      o.frames = n;
    } else if (flag == "--screenshot") {
      if (!value(text)) return false;
      o.screenshot = text;
      if (o.screenshot.extension() != ".png") {
        error = "--screenshot writes PNG files; '" + text + "' does not end in .png";
        return false;
      }
    } else if (flag == "--check-display") {
      o.checkDisplay = true;
    } else {
      error = "unknown argument '" + flag + "' (see jetroad --help)";
      return false;
    }
  }
  return true;
}

std::filesystem::path defaultPreferencesFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config) return std::filesystem::path(config) / "jetroad" / "preferences.json";
  const char* home = std::getenv("HOME");
  if (home && *home)
    return std::filesystem::path(home) / ".config" / "jetroad" / "preferences.json";
  return {};
}

}  // namespace jr
