// Command line of `jetroad play`: the scene, assets, preferences, window size, an input
// timeline to play and a file to record into, and the fixed-frame mode that renders N frames
// and writes the last one as a PNG.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace jr {

struct PlayOptions {
  std::string scene;                      // a build list name or a scene file; empty: start scene
  std::filesystem::path assetsDir;        // --assets DIR
  std::filesystem::path preferencesFile;  // --prefs FILE; empty: the user's config folder
  int screenWidth = 1280, screenHeight = 720;
  std::optional<long> frames;        // --frames N: N frames at a fixed frame time, then exit
  std::filesystem::path screenshot;  // --screenshot FILE.png: the last frame, as PNG
  bool checkDisplay = false;         // --check-display: only tell whether a window opens
  std::filesystem::path inputFile;   // --input TIMELINE: events played as in `jetroad run`
  std::filesystem::path recordFile;  // --record FILE: what the player did, as a timeline
  bool showHelp = false;             // --help: print playHelpText() and play nothing
  float fixedFrameTime = 1.0f / 60;  // seconds, in the fixed-frame mode

  /// True when frames run at the fixed frame time rather than in real time.
  bool fixedFrames() const { return frames.has_value() || !screenshot.empty(); }
  /// Frames to run in the fixed-frame mode (one when only a screenshot is asked for).
  long frameCount() const { return frames.value_or(1); }
  /// A run that a script drives rather than a player: --frames, --screenshot or --input.
  bool scripted() const { return fixedFrames() || !inputFile.empty(); }
};

/// Parses the arguments after "play". On a bad argument returns false with `error` set.
bool parsePlayOptions(const std::vector<std::string>& args, PlayOptions& options,
                      std::string& error);

/// `jetroad play --help`: its options and keys.
std::string playHelpText();

/// "$XDG_CONFIG_HOME/jetroad/preferences.json", else under "$HOME/.config"; empty when
/// neither is set (preferences then stay in memory).
std::filesystem::path defaultPreferencesFile();

/// The preferences file `jetroad play` uses: --prefs, else none (kept in memory) for a
/// scripted run, so that it never touches the player's saved progress, else the default.
std::filesystem::path preferencesFileFor(const PlayOptions& options);

}  // namespace jr
