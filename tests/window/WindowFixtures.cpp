// The window tests' fixtures, probes and pixel checks.
#include "tests/window/WindowFixtures.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/GameScripts.h"
#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/window/XvfbDisplay.h"

namespace jr::test {

// The strings are the names by which the counters and the operation can be reached from outside
// the class. A button's listener finds `poke` by this name, so renaming the method alone changes
// nothing for a scene.
void ClickProbe::describe(ClassTable<ClickProbe>& t) {
  t.field("downs", &ClickProbe::downs);
  t.field("ups", &ClickProbe::ups);
  t.field("releases", &ClickProbe::releases);
  t.field("pokes", &ClickProbe::pokes);
  t.operation("poke", &ClickProbe::poke);
}

void GuiButtonProbe::onGuiPass() {
  if (world().gui().button(area, "Go")) ++presses;
}

void GuiButtonProbe::describe(ClassTable<GuiButtonProbe>& t) {
  t.field("presses", &GuiButtonProbe::presses);
}

// startScene calls this every time, so one test program adds the same names to the global registry
// again and again.
void registerWindowProbes() {
  registerGameScripts(ScriptRegistry::global());
  ScriptRegistry::global().add<ClickProbe>("ClickProbe");
  ScriptRegistry::global().add<GuiButtonProbe>("GuiButtonProbe");
  ScriptRegistry::global().add<TouchProbe>("TouchProbe");
}

// The final 0 in setenv keeps a driver that the environment already names. Derived fixtures must
// call this first and check IsSkipped, as a skip here does not stop them.
void DisplayTest::SetUp() {
  // Sessions open an audio device; tests hear nothing and need no sound card.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  XvfbDisplay& display = XvfbDisplay::shared();
  if (!display.running()) GTEST_SKIP() << "no X server for the window: " << display.reason();
}

void CanvasTest::SetUp() {
  DisplayTest::SetUp();
  if (IsSkipped()) return;
  assets = scratchFolder("window-canvas");
  std::filesystem::create_directories(assets / "textures");
  WindowConfig config;
  config.width = kWidth;
  config.height = kHeight;
  config.vsync = false;
  config.resizable = false;
  std::string error;
  // A failed ASSERT leaves SetUp, so the caches below exist only with an open window.
  ASSERT_TRUE(window.open(config, error)) << error;
  text = std::make_unique<TextCache>();
  ASSERT_TRUE(text->ready()) << text->error();
  textures = std::make_unique<TextureCache>(
      assets, [](const std::string& message) { ADD_FAILURE() << message; });
}

void CanvasTest::TearDown() {
  // The caches go while the window, a plain member, is still open; it closes only when the fixture
  // itself is destroyed.
  textures.reset();
  text.reset();
  if (!assets.empty()) std::filesystem::remove_all(assets);
}

// buildExtras is pasted straight after the scene list, so it has to begin with a comma, as in `,
// "key": 1`. The returned reference is good until the next startScene or TearDown.
PlaySession& SessionTest::startScene(const std::string& sceneJson, int width, int height,
                                     const std::string& buildExtras) {
  registerWindowProbes();
  assets = scratchFolder("window-session");
  std::filesystem::create_directories(assets / "scenes");
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before the session reads them.
  std::ofstream(assets / "scenes" / "probe.json") << sceneJson;
  std::ofstream(assets / "build.json") << "{\"scenes\": [\"probe\"]" << buildExtras << "}";
  PlayOptions options;
  options.assetsDir = assets;
  options.scene = "probe";
  options.screenWidth = width;
  options.screenHeight = height;
  options.frames = 1;
  session = std::make_unique<PlaySession>(options);
  std::string error;
  // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns a
  // reference.
  EXPECT_TRUE(session->start(error)) << error;
  session->world().log().setSink({});
  return *session;
}

void SessionTest::TearDown() {
  // The session ends before the folder it was started on is removed.
  session.reset();
  if (!assets.empty()) std::filesystem::remove_all(assets);
}

// Does no range check of its own; countPixels clamps its box before calling it. Alpha is dropped.
Rgb8 pixelAt(const ImageFile& image, int x, int yFromTop) {
  const std::uint8_t* p = image.pixel(x, yFromTop);
  return {p[0], p[1], p[2]};
}

// Both colours are divided by their brightest channel, which cancels the shading. For a wanted {1,
// 0.5, 0.1} the pixel {100, 55, 12} becomes {1, 0.55, 0.12} and passes at 0.12, though it is far
// darker.
bool sameHue(Rgb8 pixel, Rgba color, float tolerance) {
  const float brightest = std::max({color.r, color.g, color.b});
  const int pixelBrightest = std::max({pixel.r, pixel.g, pixel.b});
  // Black has no hue and would divide by zero. Below 16 a step of one level shifts the proportions
  // too much to compare.
  if (brightest <= 0 || pixelBrightest < 16) return false;
  const float want[3] = {color.r / brightest, color.g / brightest, color.b / brightest};
  const float got[3] = {static_cast<float>(pixel.r) / pixelBrightest,
                        static_cast<float>(pixel.g) / pixelBrightest,
                        static_cast<float>(pixel.b) / pixelBrightest};
  for (int i = 0; i < 3; ++i)
    if (std::fabs(want[i] - got[i]) > tolerance) return false;
  return true;
}

// Compares absolute levels, unlike sameHue: a wanted 0.5 becomes 128, so a tolerance of 6 accepts
// 122 to 134.
bool closeTo(Rgb8 pixel, Rgba color, int tolerance) {
  auto near = [&](int got, float want) {
    return std::abs(got - static_cast<int>(std::lround(want * 255))) <= tolerance;
  };
  return near(pixel.r, color.r) && near(pixel.g, color.g) && near(pixel.b, color.b);
}

int countPixels(const ImageFile& image, int x0, int y0, int x1, int y1,
                const std::function<bool(Rgb8)>& test) {
  int count = 0;
  // The box is cut to the image, so it may stick out; an empty or reversed box counts 0.
  for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x)
      if (test(pixelAt(image, x, y))) ++count;
  return count;
}

bool allOneColour(const ImageFile& image) {
  // Every pixel is held against the first, alpha ignored. An image of one pixel or none counts as
  // one colour.
  for (size_t i = 4; i < image.rgba.size(); i += 4)
    if (image.rgba[i] != image.rgba[0] || image.rgba[i + 1] != image.rgba[1] ||
        image.rgba[i + 2] != image.rgba[2])
      return false;
  return true;
}

}  // namespace jr::test

namespace jr::test {

void keepScreenshot(const ImageFile& image, const std::string& name) {
  const char* dir = std::getenv("JETROAD_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  std::string error;
  // A picture that cannot be written fails the test but lets it run on.
  if (!image.writePng(std::filesystem::path(dir) / (name + ".png"), error)) ADD_FAILURE() << error;
}

}  // namespace jr::test
