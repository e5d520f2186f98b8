// Waypoint movers one after another in the frame list move side by side; each must end up bit
// for bit where its own onFrame alone would have put it, frame after frame: every follow and
// loop type, turns of every size, a path straight up, arrivals with calls and delays, a mover
// under a moving parent, two movers on one object and a path that moves.
#include <gtest/gtest.h>

#include <string>

#include "mission/WaypointMover.h"
#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

struct Honk : SceneScript {
  int honks = 0;
  void honk() { ++honks; }
  static void describe(ClassTable<Honk>& t) { t.operation("honk", &Honk::honk); }
};

constexpr int kMovers = 40;

std::string waypoint(const char* name, const char* position, const char* fields) {
  return std::string(R"({"name": ")") + name + R"(", "position": )" + position +
         R"(, "scripts": [{"class": "Waypoint", "fields": {)" + fields + "}}]}";
}

std::string moverScript(int i) {
  const int damping = i % 10 == 9 ? 90 : 1 + i % 5;  // 90: the whole turn in one frame
  return R"({"class": "WaypointMover", "fields": {"waypointsHolder": ")" +
         std::string(i % 5 == 4 ? "/Drift"
                     : i % 2    ? "/Up"
                                : "/Square") +
         R"(", "followingType": )" + std::to_string(i % 3) + R"(, "loopingType": )" +
         std::to_string(i % 4) + R"(, "numberOfLoops": 2, "damping": )" + std::to_string(damping) +
         R"(, "movementSpeed": )" + std::to_string(i % 11 == 10 ? 0 : 3 + i % 7) + "}}";
}

/// Movers on three paths; `alone` puts a frame counter after each mover, so that no two movers
/// stand side by side in the frame list.
std::string scene(bool alone) {
  const std::string spacer = alone ? R"(, {"class": "FrameCounter"})" : "";
  std::string objects =
      R"({"name": "Square", "scripts": [{"class": "WaypointsHolder"}], "children": [)" +
      waypoint("A", "[0, 0, 0]", R"("callFunction": "honk")") + ", " +
      waypoint("B", "[0, 0, 12]", R"("delay": 0.2)") + ", " + waypoint("C", "[12, 2, 12]", "") +
      ", " + waypoint("D", "[12, 0, 0]", "") + "]}";
  // Straight up from A to B: the look along it has no heading of its own.
  objects += R"(, {"name": "Up", "scripts": [{"class": "WaypointsHolder"}], "children": [)" +
             waypoint("A", "[3, 0, 3]", "") + ", " + waypoint("B", "[3, 15, 3]", "") + ", " +
             waypoint("C", "[-6, 15, 9]", R"("callFunction": "honk")") + "]}";
  // A path that itself moves, ahead of the movers on it in the frame list: where it stands when
  // they aim at its waypoints must not depend on whether its mover moved side by side.
  objects +=
      R"(, {"name": "Drift", "position": [-4, 0, 6], "scripts": [{"class": "WaypointsHolder"}, )"
      R"({"class": "WaypointMover", "fields": {"waypointsHolder": "/Square", )"
      R"("followingType": 2, "movementSpeed": 4}})" +
      spacer + R"(], "children": [)" + waypoint("A", "[0, 0, 0]", "") + ", " +
      waypoint("B", "[5, 0, 2]", "") + "]}";
  for (int i = 0; i < kMovers; ++i) {
    const std::string name = "M" + std::to_string(i);
    std::string scripts = R"({"class": "Honk"}, )" + moverScript(i) + spacer;
    if (i == 25) scripts += ", " + moverScript(i + 1) + spacer;  // two movers on one object
    std::string children;
    if (i == 20)  // a mover riding a mover
      children = R"(, "children": [{"name": "Rider", "position": [1, 1, 0], "scripts": [)" +
                 moverScript(i + 2) + spacer + "]}]";
    objects += R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(i * 7 % 13 - 6) +
               ", " + std::to_string(i * 3 % 5) + ", " + std::to_string(i * 5 % 11 - 5) +
               R"(], "rotation": [)" + std::to_string(i * 37 % 90 - 45) + ", " +
               std::to_string(i * 53 % 360) + ", " + std::to_string(i * 11 % 40 - 20) +
               R"(], "scripts": [)" + scripts + "]" + children + "}";
  }
  return R"({"objects": [)" + objects + "]}";
}

TEST(MoverLanesTest, MoversSideBySideEndUpBitForBitWhereEachAloneWould) {
  registerTestScripts();
  ScriptRegistry::global().add<Honk>("Honk");
  WorldOptions options = quietOptions();
  options.randomSeed = 7;
  auto sideBySide = worldWithScene(scene(false), options);
  auto alone = worldWithScene(scene(true), options);
  std::vector<std::string> paths;
  for (int i = 0; i < kMovers; ++i) paths.push_back("/M" + std::to_string(i));
  paths.push_back("/M20/Rider");
  paths.push_back("/Drift");
  int honks = 0;
  for (int frame = 0; frame < 900; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const float dt = frame < 300 ? 1.0f / 60 : frame < 600 ? 1.0f / 25 : 1.0f / 144;
    sideBySide->runFrame(dt);
    alone->runFrame(dt);
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      const Pose a = sideBySide->findByPath(path).pose(), b = alone->findByPath(path).pose();
      ASSERT_EQ(a.position(), b.position());
      ASSERT_EQ(a.rotation(), b.rotation());
      const WaypointMover& ma = *sideBySide->findByPath(path).script<WaypointMover>();
      const WaypointMover& mb = *alone->findByPath(path).script<WaypointMover>();
      ASSERT_EQ(ma.isMoving(), mb.isMoving());
      ASSERT_EQ(ma.waypointIndex(), mb.waypointIndex());
    }
  }
  for (int i = 0; i < kMovers; ++i) {
    const std::string path = "/M" + std::to_string(i);
    const int here = sideBySide->findByPath(path).script<Honk>()->honks;
    EXPECT_EQ(here, alone->findByPath(path).script<Honk>()->honks) << path;
    honks += here;
  }
  EXPECT_GT(honks, kMovers) << "the movers went round their paths, calling on the way";
}

}  // namespace
}  // namespace jr::test
