// The shipped screens in the real window: every button's label drawn in the middle of its
// button, on a small and on a large screen alike.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/window/PlayCommand.h"
#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

// Measures, in the pixels of a frame read back from the window, where each button's letters
// landed, and compares that with the rectangle the button is placed in. start() makes a fresh
// session on a scene and returns its picture; again() takes a new one after a test has changed the
// world. expectCentred() finds the buttons through the live session, so the tests assert it first,
// and it needs the same screen size that start() was given.
class ScreenLabelsTest : public test::DisplayTest {
 protected:
  void SetUp() override {
    test::DisplayTest::SetUp();
    // A skip raised in the base's SetUp returns only from that function, so it is asked for here.
    // scratch then stays empty, and TearDown removes nothing.
    if (IsSkipped()) return;
    scratch = test::scratchFolder("screen-labels");
  }
  void TearDown() override {
    session.reset();
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
  }
  ImageFile start(const std::string& scene, Vec2 screen) {
    // The old session ends before its preferences file is removed, so each start begins with no
    // saved preferences.
    session.reset();
    std::filesystem::remove(scratch / "preferences.json");
    session = test::runSession(
        test::sceneOnScreen(JETROAD_ASSETS_DIR, scene, screen, scratch / "preferences.json"), 3);
    return session ? session->readFrame() : ImageFile{};
  }
  ImageFile again() {
    for (int i = 0; i < 2; ++i) session->frame(1.0f / 60);
    return session->readFrame();
  }
  /// The letters on each button: the pixels of its face (a little in from its edges) that
  /// stand out from the face's colour, boxed; the box sits in the middle of the button.
  void expectCentred(const std::vector<std::string>& buttons, const ImageFile& image, Vec2 screen) {
    for (const std::string& path : buttons) {
      SCOPED_TRACE(path + " at " + std::to_string(image.width));
      const SceneObject button = session->world().findByPath(path);
      ASSERT_TRUE(button && button.text());
      const ScreenRect r = test::placedOnScreen(button, screen);
      const int x0 = static_cast<int>(std::ceil(r.x)) + 2;
      const int x1 = static_cast<int>(r.x + r.width) - 2;
      // Rectangles are measured up from the bottom of the screen, image rows down from the top. On
      // a screen 480 high, a button at y 100 and 40 high gives rows 342 up to 378.
      const int y0 = static_cast<int>(std::ceil(screen.y - r.y - r.height)) + 2;  // from the top
      const int y1 = static_cast<int>(screen.y - r.y) - 2;
      const test::Rgb8 face = test::pixelAt(image, x0, y0);
      // The box starts inside out, so the first letter pixel sets all four sides; right and bottom
      // lie one past the last pixel.
      int left = x1, right = x0, top = y1, bottom = y0, count = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const test::Rgb8 p = test::pixelAt(image, x, y);
          if (std::abs(p.r - face.r) + std::abs(p.g - face.g) + std::abs(p.b - face.b) < 200)
            continue;
          ++count;
          left = std::min(left, x), right = std::max(right, x + 1);
          top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
      ASSERT_GT(count, 10) << "its letters drawn";
      EXPECT_NEAR((left + right) / 2.0f, r.x + r.width / 2, 3) << "centred across";
      // Letters without descenders sit a little above the middle of their line.
      const float size = static_cast<float>(button.text()->fontSize) * r.height /
                         static_cast<float>(button.rect()->sizeDelta.y);
      // The font size is scaled as the button is: size 30 in a button 60 high, placed 40 high,
      // gives 20 pixels and a tolerance of 3 + 5.
      EXPECT_NEAR((top + bottom) / 2.0f, screen.y - (r.y + r.height / 2), 3 + size / 4)
          << "centred up and down";
      EXPECT_GT(top, y0) << "clear of the top edge";
      EXPECT_LT(bottom, y1) << "clear of the bottom edge";
    }
  }

  std::filesystem::path scratch;
  std::unique_ptr<PlaySession> session;
};

constexpr Vec2 kScreens[] = {{640, 480}, {1920, 1080}};

TEST_F(ScreenLabelsTest, TheAgreementsButtonsCarryTheirLabelsInTheMiddle) {
  for (const Vec2 screen : kScreens) {
    const ImageFile image = start("start", screen);
    ASSERT_TRUE(session);
    test::keepScreenshot(image, "agreement_" + std::to_string(image.width));
    expectCentred({"/Canvas/Agreement/Agree", "/Canvas/Agreement/Decline"}, image, screen);
  }
}

TEST_F(ScreenLabelsTest, TheMenusAndTheQuitWindowsButtonsCarryTheirLabelsInTheMiddle) {
  for (const Vec2 screen : kScreens) {
    ImageFile image = start("menu", screen);
    ASSERT_TRUE(session);
    expectCentred(
        {"/Canvas/MainScreen/PLAY", "/Canvas/MainScreen/Privacy", "/Canvas/MainScreen/Quit"}, image,
        screen);
    EngineWorld& world = session->world();
    world.instantiate(world.findTemplate("PreCloseWindow"));
    // The window was copied in after the first picture was taken, so its buttons need a new one.
    image = again();
    test::keepScreenshot(image, "quit_window_" + std::to_string(image.width));
    const std::string window = "/PreCloseWindow(Clone)/";
    expectCentred({window + "Yes", window + "No", window + "Rate", window + "MoreGames"}, image,
                  screen);
  }
}

}  // namespace
}  // namespace jr
