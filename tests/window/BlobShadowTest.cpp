// Blob shadows: a dark patch on the ground under a moving body, fading with its height,
// none under a body kept still by a script (kinematic).
#include <algorithm>

#include "engine/world/EngineWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/window/WindowFixtures.h"

namespace jr {
namespace {

using test::Rgb8;

class BlobShadowTest : public test::SessionTest {
 protected:
  /// The darkest ground around the crate, seen from above and behind, with the crate's body held
  /// at `height` metres.
  int groundBeside(float height, bool kinematic) {
    PlaySession& s = startScene(std::string(R"({"objects": [
      {"name": "Eye", "position": [0, 9, -9], "rotation": [45, 0, 0],
       "camera": {"clear": "solidColor", "background": [0, 0, 0, 1]}},
      {"name": "Ground", "colliders": [{"shape": "plane"}],
       "drawable": {"shape": "plane", "size": [40, 1, 40], "color": [0.8, 0.8, 0.8, 1]}},
      {"name": "Crate", "layer": 8, "position": [0, )") +
                                std::to_string(height) + R"(, 0],
       "body": {"useGravity": false, "isKinematic": )" +
                                (kinematic ? "true" : "false") + R"(},
       "colliders": [{"shape": "box"}],
       "drawable": {"shape": "box", "size": [2, 0.5, 2], "color": [0.8, 0.1, 0.1, 1]}}]})");
    for (int i = 0; i < 3; ++i) s.frame(1.0f / 60);
    const ImageFile image = s.readFrame();
    // The darkest ground (not the crate) around the crate's foot, in the middle of the view.
    int value = 255 * 3;
    for (int y = image.height / 2 - 45; y < image.height / 2 + 45; ++y)
      for (int x = image.width / 2 - 45; x < image.width / 2 + 45; ++x) {
        const Rgb8 p = test::pixelAt(image, x, y);
        if (p.r > p.g + 30) continue;  // the crate
        value = std::min(value, p.r + p.g + p.b);
      }
    TearDown();
    return value;
  }
};

TEST_F(BlobShadowTest, AMovingBodyDarkensTheGroundUnderItLessTheHigherItIs) {
  const int open = groundBeside(1, true);  // kinematic: no shadow at all
  const int low = groundBeside(1, false);
  const int high = groundBeside(5, false);
  EXPECT_LT(low, open - 100);
  EXPECT_GT(high, low + 20);
  EXPECT_LT(high, open);
}

}  // namespace
}  // namespace jr
