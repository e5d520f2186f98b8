// What a new player sees first: the menu through `jetroad play`, its buttons labelled, and
// Chinese text drawn as glyphs rather than empty boxes.
#include <filesystem>

#include "app/window/CameraView.h"
#include "app/window/PlayCommand.h"
#include "app/window/UiRenderer.h"
#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

using test::Rgb8;

bool dark(Rgb8 p) { return p.r + p.g + p.b < 200; }
bool white(Rgb8 p) { return p.r > 230 && p.g > 230 && p.b > 230; }

class MenuScreenshotTest : public test::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped()) return;
    if (!std::filesystem::exists(assets / "scenes" / "menu.json"))
      GTEST_SKIP() << "no menu scene in " << assets;
    scratch = test::scratchFolder("window-menu");
  }
  void TearDown() override {
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
  }
  /// The menu after a few frames at `width` × `height`, and the session that drew it.
  ImageFile menuAt(int width, int height) {
    PlayOptions options;
    options.assetsDir = assets;
    options.scene = "menu";
    options.screenWidth = width;
    options.screenHeight = height;
    options.frames = 1;
    options.preferencesFile = scratch / "preferences.json";
    session = std::make_unique<PlaySession>(options);
    std::string error;
    EXPECT_TRUE(session->start(error)) << error;
    session->world().log().setSink({});
    for (int i = 0; i < 3; ++i) {
      session->frame(options.fixedFrameTime);
      if (i < 2) session->present();
    }
    return session->readFrame();
  }
  /// The button's panel on screen, top row first: [x0, x1) × [y0, y1).
  struct Box {
    int x0, y0, x1, y1;
  };
  Box panelOf(const std::string& path, Vec2 screen) {
    SceneObject button = session->world().findByPath(path);
    EXPECT_TRUE(button) << path;
    const ScreenRect r = test::placedOnScreen(button, screen);
    const int h = static_cast<int>(screen.y);
    return {static_cast<int>(r.x) + 1, h - static_cast<int>(r.y + r.height) + 1,
            static_cast<int>(r.x + r.width) - 1, h - static_cast<int>(r.y) - 1};
  }
  const std::filesystem::path assets = JETROAD_ASSETS_DIR;
  std::filesystem::path scratch;
  std::unique_ptr<PlaySession> session;
};

TEST_F(MenuScreenshotTest, EveryMainButtonCarriesItsLabelInsideIt) {
  for (const Vec2 screen : {Vec2{640, 480}, Vec2{1280, 720}}) {
    ImageFile image = menuAt(static_cast<int>(screen.x), static_cast<int>(screen.y));
    ASSERT_EQ(image.width, static_cast<int>(screen.x));
    if (image.width == 1280) test::keepScreenshot(image, "menu");
    int previousInk = -1;
    for (const char* path : {"/Canvas/MainScreen/PLAY", "/Canvas/MainScreen/EXPLORE",
                             "/Canvas/MainScreen/MoreGames", "/Canvas/MainScreen/Rate"}) {
      SCOPED_TRACE(std::string(path) + " at " + std::to_string(image.width));
      const Box box = panelOf(path, screen);
      const int area = (box.x1 - box.x0) * (box.y1 - box.y0);
      ASSERT_GT(area, 400);
      const int paper = test::countPixels(image, box.x0, box.y0, box.x1, box.y1, white);
      const int ink = test::countPixels(image, box.x0, box.y0, box.x1, box.y1, dark);
      EXPECT_GT(paper, area / 2) << "the button stays a light panel";
      // Screen buttons are wide for a short word: its letters cover a hundredth or more.
      EXPECT_GT(ink, area / 100) << "dark letters on it";
      EXPECT_LT(ink, area / 2);
      EXPECT_NE(ink, previousInk) << "each button reads differently";
      previousInk = ink;
      // The letters sit in the middle of the panel, clear of its edges.
      const int w = box.x1 - box.x0;
      EXPECT_EQ(test::countPixels(image, box.x0, box.y0, box.x0 + w / 25, box.y1, dark), 0);
      EXPECT_EQ(test::countPixels(image, box.x1 - w / 25, box.y0, box.x1, box.y1, dark), 0);
    }
    // The service buttons along the bottom carry their labels centred too.
    const SceneObject services = session->world().find("ServiceButtons");
    ASSERT_TRUE(services);
    for (const char* name : {"Privacy", "Service", "More", "Clean"}) {
      const SceneObject button = services.findChild(name);
      ASSERT_TRUE(button) << name;
      SCOPED_TRACE(button.path());
      test::expectLabelCentred(button, test::placedOnScreen(button, screen), image);
    }
  }
}

TEST_F(MenuScreenshotTest, TheLevelScreenNumbersItsButtons) {
  ImageFile unused = menuAt(1280, 720);
  EngineWorld& world = session->world();
  world.findByPath("/Canvas/MainScreen").setActive(false);
  world.findByPath("/Canvas/LevelScreen").setActive(true);
  session->frame(1.0f / 60);
  ImageFile image = session->readFrame();
  const Vec2 screen{1280, 720};
  for (const char* path : {"/Canvas/LevelScreen/level 1", "/Canvas/LevelScreen/level 20",
                           "/Canvas/LevelScreen/Back"}) {
    SCOPED_TRACE(path);
    const Box box = panelOf(path, screen);
    const int area = (box.x1 - box.x0) * (box.y1 - box.y0);
    EXPECT_GT(test::countPixels(image, box.x0, box.y0, box.x1, box.y1, dark), area / 100);
  }
}

class ChineseTextTest : public test::CanvasTest {
 protected:
  ImageFile drawLabel(const std::string& text) {
    auto world = test::worldWithScene(R"({"objects": [
      {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                 "anchoredPosition": [10, 100], "sizeDelta": [300, 60]},
       "text": {"text": ")" + text + R"(", "fontSize": 40, "color": [1, 1, 1, 1]}}]})");
    UiLayout layout;
    layout.build(*world, size());
    clear(Rgba::black());
    UiRenderer(*this->text, *textures).draw(layout, size());
    return read();
  }
};

TEST_F(ChineseTextTest, DifferentCharactersDrawDifferentGlyphs) {
  // A font without the characters draws each as the same empty box; real glyphs differ, and
  // a dense character carries more ink than a sparse one.
  auto lit = [](Rgb8 p) { return p.r + p.g + p.b > 300; };
  const ImageFile one = drawLabel("一"), many = drawLabel("齉"), box = drawLabel("口");
  const int inkOne = test::countPixels(one, 0, 0, kWidth, kHeight, lit);
  const int inkMany = test::countPixels(many, 0, 0, kWidth, kHeight, lit);
  const int inkBox = test::countPixels(box, 0, 0, kWidth, kHeight, lit);
  EXPECT_GT(inkOne, 20);
  EXPECT_GT(inkMany, inkOne * 3);
  EXPECT_NE(inkBox, inkOne);
  // "一" is one stroke across: its ink lies in a band a few rows high.
  int rowsWithInk = 0;
  for (int y = 0; y < kHeight; ++y)
    if (test::countPixels(one, 0, y, kWidth, y + 1, lit) > 0) ++rowsWithInk;
  EXPECT_LT(rowsWithInk, 10);
}

}  // namespace
}  // namespace jr
