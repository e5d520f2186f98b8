// The window tests' fixtures, probes and pixel checks.
#include "tests/app/window/WindowFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/GameScripts.h"
#include "app/window/UiLayout.h"
#include "engine/world/EngineWorld.h"
#include "tests/app/window/XvfbDisplay.h"
#include "tests/support/TestSupport.h"

namespace jr::test {

// Sets up the windows, drawing canvases and play sessions the window tests run on, and judges the
// pictures they produce. DisplayTest::SetUp comes first and may skip the test; after it a fixture
// opens either a bare window with its caches or a whole session on a scene written to a scratch
// folder. A frame read back as an ImageFile is checked through pixelAt, while placedOnScreen works
// out separately where an element belongs, so the control checks can compare layout with drawn
// pixels. Image rows count from the top and screen rectangles from the bottom, and pixelsIn
// converts between them.
void ClickProbe::describe(ClassTable<ClickProbe>& t) {
  t.field(JR_MEMBER(downs));
  t.field(JR_MEMBER(ups));
  t.field(JR_MEMBER(releases));
  t.field(JR_MEMBER(pokes));
  t.operation("poke", &ClickProbe::poke);
}

void GuiButtonProbe::onGuiPass() {
  if (world().gui().button(area, "Go")) ++presses;
}

void GuiButtonProbe::describe(ClassTable<GuiButtonProbe>& t) { t.field(JR_MEMBER(presses)); }

// Fills the process-wide registry, and startScene calls it for each session it starts, so
// registering the same names again has to stay harmless.
void registerWindowProbes() {
  registerGameScripts(ScriptRegistry::global());
  ScriptRegistry::global().add<ClickProbe>("ClickProbe");
  ScriptRegistry::global().add<GuiButtonProbe>("GuiButtonProbe");
  ScriptRegistry::global().add<TouchProbe>("TouchProbe");
}

// The final 0 given to setenv keeps a driver already chosen in the environment. A test that wants
// another one sets it after this has run, as the vehicle sound test does.
void DisplayTest::SetUp() {
  // Sessions open an audio device; tests hear nothing and need no sound card.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  XvfbDisplay& display = XvfbDisplay::shared();
  if (!display.running()) GTEST_SKIP() << "no X server for the window: " << display.reason();
}

void CanvasTest::SetUp() {
  DisplayTest::SetUp();
  // GTEST_SKIP only returns from the base SetUp, so without this check the code would go on to
  // open a window with no X server.
  if (IsSkipped()) return;
  assets = scratchFolder("window-canvas");
  std::filesystem::create_directories(assets / "textures");
  WindowConfig config;
  config.width = kWidth;
  config.height = kHeight;
  config.vsync = false;
  config.resizable = false;
  std::string error;
  ASSERT_TRUE(window.open(config, error)) << error;
  // The caches are made once the window is open, and TearDown drops them before it closes.
  text = std::make_unique<TextCache>();
  ASSERT_TRUE(text->ready()) << text->error();
  textures = std::make_unique<TextureCache>(
      assets, [](const std::string& message) { ADD_FAILURE() << message; });
}

void CanvasTest::TearDown() {
  // The window is a plain member and outlives this method, so the caches can still release what
  // they hold in its GL context.
  textures.reset();
  text.reset();
  // TearDown also runs after a skipped SetUp, when no folder was made and the path is still empty.
  if (!assets.empty()) std::filesystem::remove_all(assets);
}

// `buildExtras` is pasted in right after the scene list, so it must begin with a comma to keep
// build.json valid. The returned reference lasts until TearDown resets the session.
PlaySession& SessionTest::startScene(const std::string& sceneJson, int width, int height,
                                     const std::string& buildExtras) {
  registerWindowProbes();
  assets = scratchFolder("window-session");
  std::filesystem::create_directories(assets / "scenes");
  // Each temporary stream closes at the end of its statement, so both files are complete before
  // the session reads them.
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
  // An ASSERT cannot be used in a function that returns a value, so a failed start is recorded and
  // the code carries on.
  EXPECT_TRUE(session->start(error)) << error;
  session->world().log().setSink({});
  return *session;
}

void SessionTest::TearDown() {
  // The session ends before its assets folder is deleted.
  session.reset();
  if (!assets.empty()) std::filesystem::remove_all(assets);
}

// Coordinates are not checked here; countPixels and pixelsIn clamp theirs to the image first.
Rgb8 pixelAt(const ImageFile& image, int x, int yFromTop) {
  const std::uint8_t* p = image.pixel(x, yFromTop);
  return {p[0], p[1], p[2]};
}

// Dividing by the brightest channel cancels the lighting: for the colour (1, 0.5, 0) a half-lit
// pixel (128, 64, 0) also gives 1, 0.5, 0 and matches.
bool sameHue(Rgb8 pixel, Rgba color, float tolerance) {
  const float brightest = std::max({color.r, color.g, color.b});
  const int pixelBrightest = std::max({pixel.r, pixel.g, pixel.b});
  // Black has no proportions to compare and would divide by zero; in a very dark pixel, rounding
  // would distort them.
  if (brightest <= 0 || pixelBrightest < 16) return false;
  const float want[3] = {color.r / brightest, color.g / brightest, color.b / brightest};
  const float got[3] = {static_cast<float>(pixel.r) / pixelBrightest,
                        static_cast<float>(pixel.g) / pixelBrightest,
                        static_cast<float>(pixel.b) / pixelBrightest};
  for (int i = 0; i < 3; ++i)
    if (std::fabs(want[i] - got[i]) > tolerance) return false;
  return true;
}

// Compares absolute values, so shading counts here: a wanted 0.5 becomes 128, and the default
// tolerance accepts 122 to 134.
bool closeTo(Rgb8 pixel, Rgba color, int tolerance) {
  auto near = [&](int got, float want) {
    return std::abs(got - static_cast<int>(std::lround(want * 255))) <= tolerance;
  };
  return near(pixel.r, color.r) && near(pixel.g, color.g) && near(pixel.b, color.b);
}

int countPixels(const ImageFile& image, int x0, int y0, int x1, int y1,
                const std::function<bool(Rgb8)>& test) {
  int count = 0;
  // The box is clipped to the image, so one partly outside counts only its visible part and an
  // empty one gives 0.
  for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x)
      if (test(pixelAt(image, x, y))) ++count;
  return count;
}

// Compares every later pixel with the first and ignores alpha; an image of one pixel or none
// passes.
bool allOneColour(const ImageFile& image) {
  for (size_t i = 4; i < image.rgba.size(); i += 4)
    if (image.rgba[i] != image.rgba[0] || image.rgba[i + 1] != image.rgba[1] ||
        image.rgba[i + 2] != image.rgba[2])
      return false;
  return true;
}

}  // namespace jr::test

namespace jr::test {

ScreenRect placedOnScreen(const SceneObject& object, Vec2 screen) {
  // Collected from the element outwards, then walked in reverse, because each rectangle needs its
  // parent's result first. Objects with neither a rectangle nor a canvas are passed over.
  std::vector<SceneObject> chain;
  for (SceneObject o = object; o; o = o.parent())
    if (o.rect() || o.canvas()) chain.push_back(o);
  ScreenRect r{0, 0, screen.x, screen.y};
  float scale = 1;  // as UiLayout scales a canvas's elements
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // A canvas's own rectangle is placed before its scale takes effect: with a scale of 2, the
    // canvas is still laid out at the scale above it and its children at 2.
    if (it->rect()) r = placeInParent(*it->rect().state(), r, scale);
    if (it->canvas()) scale = it->canvas()->scaleFor(screen);
  }
  return r;
}

namespace {

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Touching edges count as apart: a rectangle from 0 to 10 and another starting at 10 do not
// overlap.
bool apart(const ScreenRect& a, const ScreenRect& b) {
  return a.x >= b.x + b.width || b.x >= a.x + a.width || a.y >= b.y + b.height ||
         b.y >= a.y + a.height;
}

// Pixels with sums from 200 to 600 are neither light nor dark, which leaves out mid-tones such as
// blended letter edges.
bool light(Rgb8 p) { return p.r + p.g + p.b > 600; }

bool dark(Rgb8 p) { return p.r + p.g + p.b < 200; }

/// Pixels inside `r` (bottom-left origin) that pass `test`: their count and centre.
struct Letters {
  int count = 0;
  Vec2 centre;
};
Letters pixelsIn(const ImageFile& image, const ScreenRect& r, bool (*test)(Rgb8)) {
  Letters letters;
  double sx = 0, sy = 0;
  // Turns the bottom-left rectangle into image rows: in an image 240 high, y 10 and height 40 give
  // rows 190 to 229.
  const int top = static_cast<int>(image.height - r.y - r.height);
  for (int y = std::max(top, 0); y < std::min(static_cast<int>(top + r.height), image.height); ++y)
    for (int x = std::max(static_cast<int>(r.x), 0);
         x < std::min(static_cast<int>(r.x + r.width), image.width); ++x)
      if (test(pixelAt(image, x, y))) {
        ++letters.count;
        // Half a pixel is added to measure from pixel centres, and y is flipped back: row 190 of
        // 240 counts as 49.5 from the bottom.
        sx += x + 0.5;
        sy += image.height - y - 0.5;
      }
  if (letters.count > 0)
    letters.centre = {static_cast<float>(sx / letters.count),
                      static_cast<float>(sy / letters.count)};
  return letters;
}

}  // namespace

void expectControlsInPlace(const EngineWorld& world, const ImageFile& image,
                           const std::vector<OnScreenControl>& controls) {
  const Vec2 screen{static_cast<float>(image.width), static_cast<float>(image.height)};
  std::vector<ScreenRect> placed;
  for (const OnScreenControl& c : controls) {
    SCOPED_TRACE(c.path);
    const SceneObject object = world.findByPath(c.path);
    ASSERT_TRUE(object);
    ASSERT_TRUE(object.rect());
    EXPECT_TRUE(object.activeInHierarchy()) << "shown";
    const ScreenRect r = placedOnScreen(object, screen);
    EXPECT_TRUE(inside(r, {0, 0, screen.x, screen.y}))
        << "on screen: " << r.x << ", " << r.y << " " << r.width << " x " << r.height;
    // Anchored to its corner, so that it stays there at any screen size, and on that side.
    const Vec2 anchor{c.corner == Corner::BottomLeft ? 0.0f : 1.0f,
                      c.corner == Corner::TopRight ? 1.0f : 0.0f};
    const UiRectState& rect = *object.rect().state();
    EXPECT_TRUE(rect.anchorMin == anchor && rect.anchorMax == anchor) << "anchored to its corner";
    EXPECT_EQ(r.x + r.width / 2 > screen.x / 2, c.corner != Corner::BottomLeft) << "on its side";
    // Only earlier controls are in the list, so each pair is compared once.
    for (const ScreenRect& other : placed) EXPECT_TRUE(apart(r, other)) << "apart from the others";
    placed.push_back(r);
    if (c.picture) {
      const UiImage picture = object.image();
      ASSERT_TRUE(picture);
      EXPECT_FALSE(picture->sprite.empty()) << "a picture, not a plain square";
      // At least a twentieth of the area must be light, so a 100 by 100 control needs more than
      // 500 such pixels.
      EXPECT_GT(pixelsIn(image, r, light).count, static_cast<int>(r.width * r.height / 20))
          << "its light shape drawn";
    }
    if (!c.label) continue;
    SceneObject holder = object.text() ? object : object.findChild("Label");
    ASSERT_TRUE(holder) << "a label";
    ASSERT_TRUE(holder.text());
    EXPECT_EQ(holder.text()->text, c.label);
    expectLabelCentred(holder, r, image);
  }
}

void expectLabelCentred(const SceneObject& label, const ScreenRect& within,
                        const ImageFile& image) {
  const Vec2 screen{static_cast<float>(image.width), static_cast<float>(image.height)};
  ASSERT_TRUE(label.text()) << label.path();
  const ScreenRect l = placedOnScreen(label, screen);
  EXPECT_TRUE(inside(l, within)) << label.path() << " inside its control";
  const Rgba ink = label.text()->color;
  // Channels run from 0 to 1, so 1.5 is the middle of their sum: white ink looks for light pixels,
  // black for dark ones.
  const Letters letters = pixelsIn(image, l, ink.r + ink.g + ink.b > 1.5f ? light : dark);
  // Stops here when too few letters are found, since the centre means nothing without pixels.
  ASSERT_GT(letters.count, 10) << label.path() << ": its letters drawn";
  // Letters are uneven (a "W" outweighs an "I"), so a few pixels either way still read centred.
  EXPECT_NEAR(letters.centre.x, l.x + l.width / 2, 5) << label.path() << " centred across";
  EXPECT_NEAR(letters.centre.y, l.y + l.height / 2, 5) << label.path() << " centred up and down";
}

void keepScreenshot(const ImageFile& image, const std::string& name) {
  const char* dir = std::getenv("JETROAD_SCREENSHOT_DIR");
  // An empty variable counts as unset.
  if (!dir || !*dir) return;
  std::string error;
  if (!image.writePng(std::filesystem::path(dir) / (name + ".png"), error)) ADD_FAILURE() << error;
}

PlayOptions sceneOnScreen(const std::filesystem::path& assets, const std::string& scene,
                          Vec2 screen, const std::filesystem::path& preferencesFile) {
  PlayOptions options;
  options.assetsDir = assets;
  options.scene = scene;
  options.screenWidth = static_cast<int>(screen.x);
  options.screenHeight = static_cast<int>(screen.y);
  options.preferencesFile = preferencesFile;
  return options;
}

// The caller must check for null before using the session. `frames` alone decides how many frames
// run; options.frames is not consulted here.
std::unique_ptr<PlaySession> runSession(const PlayOptions& options, int frames) {
  auto session = std::make_unique<PlaySession>(options);
  std::string error;
  if (!session->start(error)) {
    ADD_FAILURE() << options.scene << ": " << error;
    return nullptr;
  }
  session->world().log().setSink({});
  for (int i = 0; i < frames; ++i) session->frame(1.0f / 60);
  return session;
}

}  // namespace jr::test
