// The player's hands, eyes and ears at the real window.
#include "tests/app/window/PlayerDriver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <tuple>

#include "app/window/UiLayout.h"
#include "app/window/Window.h"
#include "tests/app/window/WindowFixtures.h"

namespace jr::test {

// Plays the game as a person would: it queues SDL input, steps the session, then inspects the
// drawn text, the pixels and the sound written to a file. Input methods push events stamped with
// the window's id, and these reach the game only when frames() pumps the queue, so a bare keyDown
// or mouseDown has no effect until a frame runs. The mouse methods share pointer_, the last
// position sent, to work out relative motion. The free functions judge a list of drawn texts, an
// image or samples without needing a driver. The session's window must exist before construction,
// since its id is read there.
PlayerDriver::PlayerDriver(PlaySession& session, std::filesystem::path shots,
                           std::filesystem::path audioFile)
    : session_(session), shots_(std::move(shots)), audioFile_(std::move(audioFile)) {
  windowId_ = SDL_GetWindowID(session_.window().handle());
  std::filesystem::create_directories(shots_);
}

void PlayerDriver::push(SDL_Event& event) {
  event.common.timestamp = SDL_GetTicks();
  // SDL_PushEvent returns a negative number on error and 0 when an event filter drops the event;
  // only an error fails the test.
  if (SDL_PushEvent(&event) < 0) ADD_FAILURE() << "SDL refused an event: " << SDL_GetError();
}

// --- Hands ------------------------------------------------------------------------------------

void PlayerDriver::keyDown(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = windowId_;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  // Looked up from the current keyboard layout, so that code reading the scancode and code reading
  // the keycode see the same key.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  push(e);
}

void PlayerDriver::keyUp(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYUP;
  e.key.windowID = windowId_;
  e.key.state = SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  push(e);
}

void PlayerDriver::tapKey(SDL_Keycode key, int held) {
  keyDown(key);
  frames(held);
  keyUp(key);
  // Lets the game handle the release before the caller looks at the result. With held at 0 the
  // press and the release arrive in the same pump.
  frames(1);
}

void PlayerDriver::type(std::string_view utf8) {
  // One byte of SDL's fixed text array is kept for the terminating zero.
  constexpr std::size_t kRoom = sizeof(SDL_TextInputEvent::text) - 1;
  auto commit = [&](std::string_view piece) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId_;
    // memcpy adds no terminator; the zeroed event supplies it, provided that the piece is no
    // longer than kRoom.
    std::memcpy(e.text.text, piece.data(), piece.size());
    push(e);
  };
  while (!utf8.empty()) {
    const unsigned char first = static_cast<unsigned char>(utf8[0]);
    // Printable ASCII, space to tilde. A capital is sent as its lower-case keycode with the
    // capital as text: 'A' presses SDLK_a and commits "A", with no shift key involved.
    if (first >= 0x20 && first < 0x7F) {
      // A key of the keyboard: its press comes before the text it makes, as SDL sends them.
      const SDL_Keycode key = static_cast<SDL_Keycode>(std::tolower(first));
      keyDown(key);
      commit(utf8.substr(0, 1));
      keyUp(key);
      utf8.remove_prefix(1);
      continue;
    }
    // Text an input method composed: committed in SDL's pieces, never splitting a character.
    std::size_t take = 0;
    // Collects a run of non-ASCII bytes, stopping at the next ASCII character or when the event is
    // full.
    while (take < utf8.size() && take < kRoom && static_cast<unsigned char>(utf8[take]) >= 0x80)
      ++take;
    // A byte of the form 10xxxxxx continues a character, so a cut in front of one moves back to
    // where that character starts. Eleven three-byte characters are 33 bytes: the cut at 31 falls
    // inside the eleventh and moves back to 30, leaving that character for the next event.
    while (take < utf8.size() && take > 0 &&
           (static_cast<unsigned char>(utf8[take]) & 0xC0) == 0x80)
      --take;
    if (take == 0) {
      // Control characters such as a newline have to be sent with tapKey. One byte is skipped so
      // that the loop still moves on.
      ADD_FAILURE() << "no key types control character " << int{first};
      take = 1;
    } else {
      commit(utf8.substr(0, take));
    }
    utf8.remove_prefix(take);
  }
  // All the events queued above are handled in this one frame.
  frames(1);
}

SDL_Event PlayerDriver::mouseButton(bool down, Vec2 at) const {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = windowId_;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  // Each press is marked as a single click, however soon it follows the last one.
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(std::lround(at.x));
  e.button.y = static_cast<Sint32>(std::lround(at.y));
  return e;
}

void PlayerDriver::mouseMove(Vec2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = windowId_;
  e.motion.x = static_cast<Sint32>(std::lround(at.x));
  e.motion.y = static_cast<Sint32>(std::lround(at.y));
  // Must be worked out before pointer_ takes the new position, or the relative motion would always
  // be zero.
  e.motion.xrel = static_cast<Sint32>(std::lround(at.x - pointer_.x));
  e.motion.yrel = static_cast<Sint32>(std::lround(at.y - pointer_.y));
  e.motion.state = 0;
  pointer_ = at;
  push(e);
}

void PlayerDriver::mouseDown(Vec2 at) {
  // The pointer arrives before the button goes down, as with a real mouse, so hovering is settled
  // by the time of the press.
  mouseMove(at);
  SDL_Event e = mouseButton(true, at);
  push(e);
}

void PlayerDriver::mouseUp(Vec2 at) {
  if (at != pointer_) mouseMove(at);
  SDL_Event e = mouseButton(false, at);
  push(e);
}

void PlayerDriver::click(Vec2 at) {
  mouseDown(at);
  // Keeps the button down for one whole frame, so that code which looks at the mouse once per
  // frame sees it held.
  frames(1);
  mouseUp(at);
  frames(1);
}

void PlayerDriver::drag(Vec2 from, Vec2 to, int steps) {
  mouseDown(from);
  frames(1);
  // Starts at 1 because the press already happened at `from`. Four steps from x 0 to 100 visit 25,
  // 50, 75 and 100, with a frame after each.
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId_;
    const Vec2 at = from + (to - from) * t;
    // Marks the left button as held during the motion, which mouseMove does not.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(std::lround(at.x));
    e.motion.y = static_cast<Sint32>(std::lround(at.y));
    e.motion.xrel = static_cast<Sint32>(std::lround(at.x - pointer_.x));
    e.motion.yrel = static_cast<Sint32>(std::lround(at.y - pointer_.y));
    pointer_ = at;
    push(e);
    frames(1);
  }
  mouseUp(to);
  frames(1);
}

void PlayerDriver::wheel(Vec2 at, int clicks) {
  // Wheel events carry no position before SDL 2.26, so the motion sent first is what tells the
  // game where the wheel turns.
  if (at != pointer_) mouseMove(at);
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = windowId_;
  e.wheel.y = clicks;
  e.wheel.preciseY = static_cast<float>(clicks);  // as SDL fills in both
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 26, 0)
  e.wheel.mouseX = static_cast<Sint32>(std::lround(at.x));
  e.wheel.mouseY = static_cast<Sint32>(std::lround(at.y));
#endif
  push(e);
  frames(1);
}

// --- Time -------------------------------------------------------------------------------------

void PlayerDriver::frames(int count) {
  for (int i = 0; i < count; ++i) {
    // Pumping comes first so that input queued since the last frame is seen by this one.
    session_.pumpEvents();
    session_.frame(kFrameTime);
    ++framesRun_;
  }
}

bool PlayerDriver::runUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    // A frame runs before the condition is asked, so even one that already holds costs a frame,
    // and a limit of 0 returns false without asking.
    frames(1);
    if (done()) return true;
  }
  return false;
}

// --- Eyes -------------------------------------------------------------------------------------

const std::vector<DrawnText>& PlayerDriver::drawn() const {
  // The list describes the last frame only, so use a pointer found in it before running another.
  return session_.text().drawnLastFrame();
}

const DrawnText* findDrawn(const std::vector<DrawnText>& drawn, std::string_view text) {
  // An exact match anywhere wins over an earlier partial one: with "PLAYER 1" and "PLAY" drawn in
  // that order, asking for "PLAY" finds the second.
  for (const DrawnText& d : drawn)
    if (d.text == text) return &d;
  for (const DrawnText& d : drawn)
    if (d.text.find(text) != std::string::npos) return &d;
  return nullptr;
}

const DrawnText* PlayerDriver::sees(std::string_view text) const {
  return findDrawn(drawn(), text);
}

const DrawnText* PlayerDriver::waitToSee(std::string_view text, int limit) {
  if (const DrawnText* d = sees(text)) return d;
  runUntil([&] { return sees(text) != nullptr; }, limit);
  // Looked up again because runUntil only says whether the text appeared; the result is null if
  // the limit ran out.
  return sees(text);
}

Vec2 PlayerDriver::pointAt(const ScreenRect& rect) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(const_cast<PlaySession&>(session_).window().handle(), &w, &h);
  const Vec2 screen = const_cast<PlaySession&>(session_).screenSize();
  // The window's size can differ from the drawn size, as on high-density displays. For a 640x480
  // window showing 1280x960, both scales are 0.5, and a rectangle at (100, 100) of size 200x40 is
  // clicked at (100, 420). An empty screen size falls back to 1 to avoid dividing by zero.
  const float sx = screen.x > 0 ? w / screen.x : 1, sy = screen.y > 0 ? h / screen.y : 1;
  return {(rect.x + rect.width / 2) * sx, (screen.y - (rect.y + rect.height / 2)) * sy};
}

ScreenRect PlayerDriver::elementRect(std::string_view name) const {
  for (const UiNode& node : session_.layout().nodes())
    if (node.object && node.object.activeInHierarchy() && node.object.name() == name)
      return node.rect;
  // No active element has the name. The caller gets a zero rectangle and no test failure, so a
  // width of 0 is the sign to check for.
  return {};
}

ImageFile PlayerDriver::screenshot(const std::string& name) {
  ImageFile image = session_.readFrame();
  char prefix[8];
  // The running number makes the files sort in the order they were taken: 01-, 02- and so on.
  std::snprintf(prefix, sizeof prefix, "%02d-", ++shotsTaken_);
  std::string error;
  if (!image.writePng(shots_ / (prefix + name + ".png"), error)) ADD_FAILURE() << error;
  return image;
}

// --- Ears -------------------------------------------------------------------------------------

std::size_t PlayerDriver::samplesHeard() const {
  std::error_code failed;
  const auto bytes = std::filesystem::file_size(audioFile_, failed);
  // A file that is not there yet counts as nothing heard. The division drops a sample that is only
  // partly written.
  return failed ? 0 : static_cast<std::size_t>(bytes) / sizeof(float);
}

std::vector<float> PlayerDriver::heardSince(std::size_t from) const {
  std::vector<float> samples;
  std::ifstream in(audioFile_, std::ios::binary);
  if (!in) return samples;
  // The end is fixed once, so sound still being appended during the read is left for the next
  // call.
  const std::size_t to = samplesHeard();
  if (to <= from) return samples;
  samples.resize(to - from);
  in.seekg(static_cast<std::streamoff>(from * sizeof(float)));
  in.read(reinterpret_cast<char*>(samples.data()),
          static_cast<std::streamsize>(samples.size() * sizeof(float)));
  // Keeps only whole samples that were really read, in case the read came up short.
  samples.resize(static_cast<std::size_t>(in.gcount()) / sizeof(float));
  return samples;
}

// Gives the root mean square of the sounding parts only, so pauses do not make a sound seem
// quieter. `heard` returns how many samples were counted.
float loudnessOfSound(const std::vector<float>& samples, std::size_t& heard) {
  constexpr std::size_t kGap = 16;  // a sound is never exactly zero this long
  double sum = 0;
  heard = 0;
  for (std::size_t i = 0; i < samples.size();) {
    std::size_t zeros = 0;
    while (i + zeros < samples.size() && samples[i + zeros] == 0) ++zeros;
    // A short run of zeros belongs to the wave and counts as heard; a longer one is silence. 0.5,
    // three zeros, 0.5 gives 5 heard and about 0.316; with sixteen zeros between it gives 2 heard
    // and 0.5.
    if (zeros < kGap) heard += zeros;
    i += zeros;
    for (; i < samples.size() && samples[i] != 0; ++i) {
      sum += double(samples[i]) * samples[i];
      ++heard;
    }
  }
  return heard > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(heard))) : 0.0f;
}

namespace {

/// A page of text is known by its first line or so.
std::string shortened(const std::string& text) {
  // With no newline, find returns the largest size_t, so the text's length or 90 decides.
  std::size_t end = std::min({text.size(), text.find('\n'), std::size_t{90}});
  while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  return end < text.size() ? text.substr(0, end) + "..." : text;
}

// Adds up the channel differences, from 0 for equal colours to 765 between black and white.
int distance(Rgb8 a, Rgb8 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

void expectTextShown(const std::vector<DrawnText>& drawn, const ImageFile& image,
                     std::string_view text) {
  // The list and the image must come from the same frame, or the rectangle would point at the
  // wrong pixels.
  const DrawnText* d = findDrawn(drawn, text);
  if (!d) {
    std::string all;
    for (const DrawnText& t : drawn) all += "\n  \"" + shortened(t.text) + "\"";
    ADD_FAILURE() << "\"" << text << "\" is not drawn; the frame drew:" << all;
    return;
  }
  // The picture's rows run from the top, the drawn rectangle's from the bottom.
  const int x0 = std::max(0, static_cast<int>(std::floor(d->rect.x)));
  const int x1 = std::min(image.width, static_cast<int>(std::ceil(d->rect.x + d->rect.width)));
  const int y0 =
      std::max(0, static_cast<int>(std::floor(image.height - d->rect.y - d->rect.height)));
  // Edges are rounded outward and clipped to the picture. In a picture 240 high, a rectangle with
  // y 30 and height 20 covers rows 190 up to but not including 210.
  const int y1 = std::min(image.height, static_cast<int>(std::ceil(image.height - d->rect.y)));
  if (x1 - x0 < 2 || y1 - y0 < 2) {
    ADD_FAILURE() << "\"" << text << "\" is drawn off the picture";
    return;
  }
  // The background is the commonest colour along the rectangle's rim, which letters rarely
  // touch.
  std::map<std::tuple<int, int, int>, int> rim;
  for (int x = x0; x < x1; ++x)
    for (int y : {y0, y1 - 1}) {
      const Rgb8 p = pixelAt(image, x, y);
      ++rim[{p.r, p.g, p.b}];
    }
  for (int y = y0; y < y1; ++y)
    for (int x : {x0, x1 - 1}) {
      const Rgb8 p = pixelAt(image, x, y);
      ++rim[{p.r, p.g, p.b}];
    }
  // The size check above guarantees that the rim has entries. On a tie the colour that sorts first
  // is taken.
  const auto common = std::max_element(rim.begin(), rim.end(), [](const auto& a, const auto& b) {
                        return a.second < b.second;
                      })->first;
  const Rgb8 background{std::get<0>(common), std::get<1>(common), std::get<2>(common)};
  // Letters at full cover are the text's colour laid over the background at its alpha.
  const float a = std::clamp(d->color.a, 0.0f, 1.0f);
  // For example, ink 1.0 at alpha 0.5 over a channel of 100 gives 127.5 + 50, rounded to 178.
  auto blend = [&](float ink, int under) {
    return static_cast<int>(std::lround(255 * std::clamp(ink, 0.0f, 1.0f) * a + under * (1 - a)));
  };
  const Rgb8 ink{blend(d->color.r, background.r), blend(d->color.g, background.g),
                 blend(d->color.b, background.b)};
  // The tolerance of 90 accepts pixels that are nearly full ink, such as slightly softened letter
  // edges.
  const int inked =
      countPixels(image, x0, y0, x1, y1, [&](Rgb8 p) { return distance(p, ink) <= 90; });
  const int area = (x1 - x0) * (y1 - y0);
  // Keeping ink and background at least 150 apart, well over the 90 allowed above, stops plain
  // background from being counted as letters.
  EXPECT_GE(distance(ink, background), 150)
      << "\"" << text << "\" stands out from its background: letters " << ink.r << "," << ink.g
      << "," << ink.b << " on " << background.r << "," << background.g << "," << background.b;
  // One pixel in a hundred must be ink, and never fewer than 4: a 100x20 area needs 20, while a
  // 30x10 area would need 3 and so is held to 4.
  EXPECT_GE(inked, std::max(4, area / 100))
      << "\"" << text << "\": letters in its colour inside where it was drawn (" << inked << " of "
      << area << " pixels)";
}

}  // namespace jr::test
