// Shared pieces of the window tests: a fixture that skips without an X server, a GL canvas
// for drawing one renderer at a time, a play session on a scene written to a scratch assets
// folder, probe scripts, and pixel checks.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window/ImageFile.h"
#include "app/window/PlayCommand.h"
#include "app/window/TextCache.h"
#include "app/window/TextureCache.h"
#include "app/window/Window.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace jr::test {

/// Counts the pointer moments and button calls it receives.
class ClickProbe : public SceneScript {
 public:
  int downs = 0;     // onPointerDown calls
  int ups = 0;       // onPointerUp calls
  int releases = 0;  // onPointerReleased calls
  int pokes = 0;     // "poke" calls (a UiButton's listener)

  void poke() { ++pokes; }
  void onPointerDown(const PointerEvent&) { ++downs; }
  void onPointerUp(const PointerEvent&) { ++ups; }
  void onPointerReleased(const PointerEvent&) { ++releases; }
  static void describe(ClassTable<ClickProbe>& t);
};

/// Draws one immediate GUI button every pass and counts the passes where it was pressed.
class GuiButtonProbe : public SceneScript {
 public:
  ScreenRect area{20, 100, 120, 40};  // GUI pixels, origin top-left
  int presses = 0;
  void onGuiPass();
  static void describe(ClassTable<GuiButtonProbe>& t);
};

/// Keeps what the first touch looked like in the last frame, as scripts see it.
class TouchProbe : public SceneScript {
 public:
  int touches = 0;
  Touch first;
  void onFrame() {
    touches = world().input().touchCount();
    if (touches > 0) first = world().input().touch(0);
  }
  static void describe(ClassTable<TouchProbe>& t) { t.field(JR_MEMBER(touches)); }
};

void registerWindowProbes();

/// Skips when no X server can be started.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

/// A window with the text and texture caches, for drawing renderers directly.
class CanvasTest : public DisplayTest {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;
  void SetUp() override;
  void TearDown() override;
  void clear(Rgba color) { window.clear(color); }
  ImageFile read() const { return window.readFrame(); }
  Vec2 size() const { return {kWidth, kHeight}; }

  std::filesystem::path assets;  // a scratch assets folder with textures/
  Window window;
  std::unique_ptr<TextCache> text;
  std::unique_ptr<TextureCache> textures;
};

/// A play session on one scene, written with a build list to a scratch assets folder.
class SessionTest : public DisplayTest {
 protected:
  void TearDown() override;
  /// Starts `sceneJson`; fails the test when the session does not start.
  PlaySession& startScene(const std::string& sceneJson, int width = 320, int height = 240,
                          const std::string& buildExtras = "");
  std::filesystem::path assets;
  std::unique_ptr<PlaySession> session;
};

/// Options of a session on scene `scene` of `assets` on a screen of `screen` pixels.
PlayOptions sceneOnScreen(const std::filesystem::path& assets, const std::string& scene,
                          Vec2 screen, const std::filesystem::path& preferencesFile);

/// Starts a session with `options`, its log quiet, and runs `frames` frames of 1/60 s; null,
/// with the test failed, when it does not start.
std::unique_ptr<PlaySession> runSession(const PlayOptions& options, int frames);

// --- Pixels --------------------------------------------------------------------------------

struct Rgb8 {
  int r, g, b;
};
Rgb8 pixelAt(const ImageFile& image, int x, int yFromTop);
/// True when the pixel's colour has the proportions of `color` (lit or shaded alike): each
/// channel over the brightest within `tolerance`.
bool sameHue(Rgb8 pixel, Rgba color, float tolerance = 0.12f);
bool closeTo(Rgb8 pixel, Rgba color, int tolerance = 6);
/// Pixels inside [x0, x1) × [y0, y1) (from the top) that pass `test`.
int countPixels(const ImageFile& image, int x0, int y0, int x1, int y1,
                const std::function<bool(Rgb8)>& test);
bool allOneColour(const ImageFile& image);
// --- On-screen controls ---------------------------------------------------------------------

/// Where a retained-UI element sits on a screen of `screen` pixels (origin bottom-left), each
/// element with a rectangle above it laid out first, the screen for the outermost, scaled by
/// its canvas as UiLayout does.
ScreenRect placedOnScreen(const SceneObject& object, Vec2 screen);

enum class Corner { BottomLeft, BottomRight, TopRight };

struct OnScreenControl {
  std::string path;
  Corner corner;        // the screen corner it is anchored to
  const char* label;    // the text of its label, nullptr for none
  bool picture = true;  // shows an image with a sprite, drawn light inside its rectangle
};

/// Expects each control shown, wholly on screen in its own corner, apart from the others, with
/// its picture drawn; and its label (the text on the control itself or on its child "Label")
/// inside the control, the letters' light pixels centred in the label's rectangle.
void expectControlsInPlace(const EngineWorld& world, const ImageFile& image,
                           const std::vector<OnScreenControl>& controls);

/// Expects the text of `label` laid out inside `within` and its letters (light or dark as its
/// colour is) centred in the label's rectangle.
void expectLabelCentred(const SceneObject& label, const ScreenRect& within, const ImageFile& image);

/// Keeps a test's picture as `<dir>/<name>.png` when JETROAD_SCREENSHOT_DIR names a folder
/// (the README's pictures come from there); does nothing otherwise.
void keepScreenshot(const ImageFile& image, const std::string& name);

}  // namespace jr::test
