// A player at the real window: synthetic SDL events pushed into SDL's queue and taken by the
// session's own event pump, frames at a fixed frame time, and what the player sees (the texts
// each frame drew, screenshots) and hears (the file of SDL's disk audio driver).
#pragma once

#include <SDL_keycode.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/ImageFile.h"
#include "app/window/PlayCommand.h"
#include "app/window/TextCache.h"
#include "core/Vec.h"

namespace jr::test {

class PlayerDriver {
 public:
  static constexpr float kFrameTime = 1.0f / 60;  // seconds of every frame

  /// Drives `session` (started, its text cache keeping what it draws); screenshots go to
  /// `shots`, and `audioFile` is where SDL's disk driver writes the sound.
  PlayerDriver(PlaySession& session, std::filesystem::path shots, std::filesystem::path audioFile);

  // --- Hands: every input is an SDL event the session's pump takes at the next frame ----------
  void keyDown(SDL_Keycode key);
  void keyUp(SDL_Keycode key);
  /// Down for `frames` frames, then up.
  void tapKey(SDL_Keycode key, int frames = 2);
  /// Text as typed: a key press and its text for each printable ASCII character, other text
  /// committed as an input method does, in SDL's pieces of at most 31 bytes of whole
  /// characters.
  void type(std::string_view utf8);
  /// Window points, origin top-left, as SDL reports the mouse.
  void mouseMove(Vec2 at);
  void mouseDown(Vec2 at);
  void mouseUp(Vec2 at);
  /// Down and up at `at`, a frame each.
  void click(Vec2 at);
  /// Down at `from`, `steps` moves a frame apart to `to`, up there.
  void drag(Vec2 from, Vec2 to, int steps = 8);
  /// A wheel turn of `clicks` (positive away from the player) with the pointer at `at`.
  void wheel(Vec2 at, int clicks);

  // --- Time ---------------------------------------------------------------------------------
  void frames(int count);
  /// Frames until `done` holds after one, at most `limit`; whether it came to hold.
  bool runUntil(const std::function<bool()>& done, int limit);
  long framesRun() const { return framesRun_; }

  // --- Eyes ---------------------------------------------------------------------------------
  /// The texts the latest frame drew.
  const std::vector<DrawnText>& drawn() const;
  /// findDrawn in the latest frame.
  const DrawnText* sees(std::string_view text) const;
  /// Frames until `text` is drawn, at most `limit`; the drawing, null when it never came.
  const DrawnText* waitToSee(std::string_view text, int limit);
  /// The window point at the middle of a rectangle of the screen (origin bottom-left).
  Vec2 pointAt(const ScreenRect& rect) const;
  /// Where the latest layout put the active interface element named `name`; an empty
  /// rectangle when it holds none.
  ScreenRect elementRect(std::string_view name) const;
  /// The latest frame as a picture, kept as `<shots>/<NN>-<name>.png`.
  ImageFile screenshot(const std::string& name);

  // --- Ears ---------------------------------------------------------------------------------
  /// Samples the audio device has written so far.
  std::size_t samplesHeard() const;
  /// The samples written since sample `from`.
  std::vector<float> heardSince(std::size_t from) const;

 private:
  void push(SDL_Event& event);
  SDL_Event mouseButton(bool down, Vec2 at) const;

  PlaySession& session_;
  std::filesystem::path shots_;
  std::filesystem::path audioFile_;
  unsigned windowId_ = 0;
  int shotsTaken_ = 0;
  long framesRun_ = 0;
  Vec2 pointer_;
};

/// RMS of the sound in `samples`, leaving out runs of exact silence that a device waiting on
/// a held-up frame fills in; `heard` says how many samples that leaves.
float loudnessOfSound(const std::vector<float>& samples, std::size_t& heard);

/// The first of `drawn` that is `text`, else the first holding it; null for none.
const DrawnText* findDrawn(const std::vector<DrawnText>& drawn, std::string_view text);

/// Expects `text` among the texts a frame `drawn` and, in `image` (that frame), inside where it
/// was drawn: letters in its colour, and that colour set off from the background around them.
void expectTextShown(const std::vector<DrawnText>& drawn, const ImageFile& image,
                     std::string_view text);

}  // namespace jr::test
