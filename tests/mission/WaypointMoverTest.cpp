// Waypoint movers on small paths: the four loop types with PingPong's double arrival, named
// calls through the operation registry, ignored axes, delays under a slowed clock, a destroyed
// waypoint and the first approach.
#include "mission/WaypointMover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "mission/TurnMaths.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

/// Notes each waypoint call on the mover's object, with the game time.
struct ArrivalLog : SceneScript {
  // Entry i of names and entry i of times belong to the same call, so both must be appended
  // together.
  std::vector<std::string> names;
  std::vector<double> times;
  void note(const char* name) {
    names.push_back(name);
    times.push_back(world().clock().time());
  }
  void at0() { note("0"); }
  void at1() { note("1"); }
  void at2() { note("2"); }
  static void describe(ClassTable<ArrivalLog>& t) {
    // A waypoint's callFunction is matched against these strings. A misspelt one would fail
    // silently, since a name without an operation is ignored.
    t.operation("at0", &ArrivalLog::at0);
    t.operation("at1", &ArrivalLog::at1);
    t.operation("at2", &ArrivalLog::at2);
  }
};

/// A second listener for the same names, to see that every script of the object is called.
struct EchoLog : SceneScript {
  int calls = 0;
  void at1() { ++calls; }
  void fails() { throw std::runtime_error("no fuel"); }
  static void describe(ClassTable<EchoLog>& t) {
    t.operation("at1", &EchoLog::at1);
    t.operation("fails", &EchoLog::fails);
  }
};

// The fields are raw JSON fragments. A waypoint's extra text goes straight after callFunction and
// must begin with a comma; mover already has one in front of it in the scene, so only text
// appended to it needs its own.
struct PathSpec {
  std::string mover = R"("followingType": 1, "movementSpeed": 20)";  // Facing
  std::string moverPosition = "[0, 0, 0]";
  std::string waypoint0 = "", waypoint1 = "", waypoint2 = "";  // extra waypoint fields
  std::string heights = "0";
  std::string call1 = "at1";
};

// The waypoints lie at (0, 0), (0, 10) and (10, 10) in x and z: one leg of 10 units along +z, then
// one along +x. The holder's anim is on, which keeps the path from being turned at random and so
// keeps these coordinates true.
std::string scene(const PathSpec& p) {
  auto waypoint = [&](const char* name, const char* x, const char* z, const char* call,
                      const std::string& extra) {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + x + ", " + p.heights +
           ", " + z + R"(], "scripts": [{"class": "Waypoint", "fields": {"callFunction": ")" +
           call + "\"" + extra + "}}]}";
  };
  // Both logs sit on the mover, because a waypoint's named call goes to the scripts of the object
  // that arrives.
  return R"({"objects": [
    {"name": "Path", "scripts": [{"class": "WaypointsHolder", "fields": {"anim": true}}],
     "children": [)" +
         waypoint("W0", "0", "0", "at0", p.waypoint0) + ", " +
         waypoint("W1", "0", "10", p.call1.c_str(), p.waypoint1) + ", " +
         waypoint("W2", "10", "10", "at2", p.waypoint2) + R"(]},
    {"name": "Mover", "position": )" +
         p.moverPosition + R"(,
     "scripts": [{"class": "ArrivalLog"}, {"class": "EchoLog"},
                 {"class": "WaypointMover", "fields": {"waypointsHolder": "/Path", )" +
         p.mover + "}}]}]}";
}

class WaypointMoverTest : public testing::Test {
 protected:
  // The scenes name these two classes, so they must be registered before the first world is built.
  static void SetUpTestSuite() {
    ScriptRegistry::global().add<ArrivalLog>("ArrivalLog");
    ScriptRegistry::global().add<EchoLog>("EchoLog");
  }

  /// Starts the scene with a seed whose draw keeps the path's order, and runs its first frame.
  void start(const PathSpec& p, bool reversed = false) { startText(scene(p), reversed); }
  /// The same for a scene text written out and then changed by the test.
  void startText(const std::string& text, bool reversed = false) {
    for (std::uint64_t seed = 1; seed < 64; ++seed) {
      WorldOptions options = quietOptions();
      options.randomSeed = seed;
      world = worldWithScene(text, options);
      world->runFrame();
      if (holder().rever == reversed) return;
    }
    FAIL() << "no seed gives that order";
  }
  WaypointsHolder& holder() { return *world->findByPath("/Path").script<WaypointsHolder>(); }
  WaypointMover& mover() { return *world->findByPath("/Mover").script<WaypointMover>(); }
  ArrivalLog& arrivals() { return *world->findByPath("/Mover").script<ArrivalLog>(); }
  Pose moverPose() { return world->findByPath("/Mover").pose(); }
  std::string sequence() {
    std::string out;
    for (const auto& n : arrivals().names) out += n;
    return out;
  }

  std::unique_ptr<EngineWorld> world;
};

TEST_F(WaypointMoverTest, LoopTypesOrderTheArrivals) {
  struct Case {
    const char* what;
    std::string fields;
    std::string arrivals;  // the first arrivals, by waypoint
    bool finishes;
  };
  // PingPong counts an end again when it turns: 0, 1, 2, then 2, 1, 0, then 0, 1, 2, 2. A loop
  // count left unset still gives one full run.
  const Case cases[] = {
      {"Once stops at the last", R"(, "loopingType": 0)", "012", true},
      {"Cycled starts again", R"(, "loopingType": 1)", "0120120", false},
      {"PingPong turns back, reaching each end twice", R"(, "loopingType": 2)", "0122100122",
       false},
      {"SeveralTimes runs the path twice", R"(, "loopingType": 3, "numberOfLoops": 2)", "012012",
       true},
      {"SeveralTimes with no loops runs it once", R"(, "loopingType": 3)", "012", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PathSpec p;
    p.mover += c.fields;
    start(p);
    world->runSeconds(12);
    // Must stop the test here if too few arrivals came, so that a short log is reported as such
    // and not as a wrong order.
    ASSERT_GE(sequence().size(), c.arrivals.size());
    EXPECT_EQ(sequence().substr(0, c.arrivals.size()), c.arrivals);
    if (c.finishes) {
      // The comparison above looks at the beginning only, which suits endless loops. A finished
      // path must match as a whole, to show that nothing was called after its end, and its index
      // becomes -1.
      EXPECT_EQ(sequence(), c.arrivals);
      EXPECT_EQ(mover().waypointIndex(), -1);
      EXPECT_FALSE(mover().isMoving());
    } else {
      EXPECT_TRUE(mover().isMoving());
    }
  }
}

TEST_F(WaypointMoverTest, EveryFollowTypeRunsThePathInOrder) {
  struct Case {
    const char* what;
    std::string fields;
    bool turns;
  };
  const Case cases[] = {
      {"Simple springs there without turning", R"("followingType": 0, "movementSpeed": 5)", false},
      {"Facing faces each waypoint at once", R"("followingType": 1, "movementSpeed": 5)", true},
      {"SmoothFacing turns with damping", R"("followingType": 2, "movementSpeed": 4, "damping": 6)",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PathSpec p;
    // Starting off the path makes the first leg slanted, so a turning mover has to change
    // direction before each of the three waypoints.
    p.moverPosition = "[2, 0, -3]";
    p.mover = c.fields + R"(, "loopingType": 0)";
    start(p);
    world->runSeconds(12);
    EXPECT_EQ(sequence(), "012");
    const Vec3 forward = moverPose().forward();
    if (c.turns) {
      // The bound leaves room for the damped turn, which need not have ended exactly on +x.
      EXPECT_GT(forward.x, 0.9f);  // the last leg runs along +x
    } else {
      // A mover that does not turn keeps the unrotated forward, +z.
      EXPECT_EQ(forward, (Vec3{0, 0, 1}));
    }
  }
}

TEST_F(WaypointMoverTest, FacingMoverLooksStraightAtItsWaypointEveryFrame) {
  PathSpec p;
  p.moverPosition = "[3, 0, -4]";
  start(p);  // heading for waypoint 0 at the origin
  for (int i = 0; i < 10; ++i) {
    world->runFrame();
    const Vec3 towards = (mover().target() - moverPose().position()).normalized();
    // A dot product this close to 1 allows about a quarter of a degree between the two directions.
    EXPECT_GT(dot(moverPose().forward(), towards), 1 - 1e-5f) << i;
  }
  // Turned away by something else, it faces the waypoint again on its next frame.
  moverPose().setRotation(Quat::fromEuler(0, 90, 0));
  world->runFrame();
  const Vec3 towards = (mover().target() - moverPose().position()).normalized();
  EXPECT_GT(dot(moverPose().forward(), towards), 1 - 1e-5f);
}

TEST_F(WaypointMoverTest, PingPongWaitsTheEndWaypointsDelayTwice) {
  PathSpec p;
  p.mover += R"(, "loopingType": 2)";
  p.waypoint2 = R"(, "delay": 1)";
  start(p);
  world->runSeconds(8);
  ASSERT_GE(sequence().size(), 5u);
  // Entries 2 and 3 are the two arrivals at waypoint 2 and entry 4 is waypoint 1 on the way back;
  // the time differences below depend on these places.
  ASSERT_EQ(sequence().substr(0, 5), "01221");
  // Reached on arrival, then again once the first wait is over.
  EXPECT_NEAR(arrivals().times[3] - arrivals().times[2], 1, 1.5 / 60);
  // Only a lower bound, because this gap holds the second wait and the 10 units back to waypoint
  // 1.
  EXPECT_GE(arrivals().times[4] - arrivals().times[3], 1);
}

TEST_F(WaypointMoverTest, NamedCallsReachEveryScriptThatHasThemAndOthersAreIgnored) {
  PathSpec p;
  p.mover += R"(, "loopingType": 0)";
  p.waypoint0 = R"(, "delay": 0)";
  start(p);
  world->runSeconds(4);
  EXPECT_EQ(sequence(), "012");
  EXPECT_EQ(world->findByPath("/Mover").script<EchoLog>()->calls, 1);

  PathSpec unknown;
  unknown.call1 = "noSuchOperation";
  unknown.mover += R"(, "loopingType": 0)";
  start(unknown);
  world->runSeconds(4);
  EXPECT_EQ(sequence(), "02");  // waypoint 1 called nothing and the mover went on
  EXPECT_EQ(mover().waypointIndex(), -1);
  EXPECT_TRUE(world->log().lines().empty());

  // A call that throws is one error line, once; the mover still goes on to the next waypoint.
  PathSpec failing;
  failing.call1 = "fails";
  failing.mover += R"(, "loopingType": 0)";
  start(failing);
  world->runSeconds(4);
  EXPECT_EQ(sequence(), "02");
  EXPECT_EQ(mover().waypointIndex(), -1);
  EXPECT_EQ(world->log().count("EchoLog.fails on /Mover failed: no fuel"), 1);
  EXPECT_EQ(world->log().lines().size(), 1u);
}

TEST_F(WaypointMoverTest, IgnoredAxisKeepsTheMoversOwnCoordinate) {
  PathSpec p;
  // The waypoints lie 5 above the mover. The arrivals expected below show that the ignored axis is
  // left out of the distance too, otherwise a mover held at height 0 could not come near enough.
  p.heights = "5";
  p.mover += R"(, "loopingType": 0, "ignorePositionAtAxis": {"y": true})";
  start(p);
  float highest = 0;
  for (int i = 0; i < 240; ++i) {
    world->runFrame();
    // The largest height over the run is kept, since a climb and return would not show in the
    // final position.
    highest = std::max(highest, std::abs(moverPose().position().y));
  }
  EXPECT_EQ(sequence(), "012");
  EXPECT_LT(highest, 1e-4f);

  PathSpec followed = p;
  followed.mover = R"("followingType": 1, "movementSpeed": 20, "loopingType": 0)";
  start(followed);
  world->runSeconds(1);
  EXPECT_GT(moverPose().position().y, 1);  // without it, the mover climbs to the waypoints
}

TEST_F(WaypointMoverTest, DelayHoldsForGameTimeSoASlowClockLengthensIt) {
  // At scale 0.5 the 2 seconds of game time take 4 seconds of running: still held after 3.9,
  // moving again by 4.1.
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    PathSpec p;
    p.waypoint0 = R"(, "delay": 2)";
    start(p);  // the mover starts on waypoint 0: reached in the first frame
    ASSERT_EQ(sequence(), "0");
    // Slowed only after the first frame, when the wait has already begun, so the scale must act on
    // a delay in progress.
    world->clock().setTimeScale(scale);
    const Vec3 held = moverPose().position();
    world->runSeconds(2 / scale - 0.1f);
    EXPECT_FALSE(mover().isMoving());
    EXPECT_EQ(moverPose().position(), held);
    world->runSeconds(0.2f);
    EXPECT_TRUE(mover().isMoving());
    EXPECT_NE(moverPose().position(), held);
  }
}

TEST_F(WaypointMoverTest, DestroyedWaypointIsReportedAndTheMoverFallsBack) {
  PathSpec p;
  // Halfway between waypoints 0 and 1, so the mover needs some frames to reach waypoint 0 and
  // waypoint 1 is gone before it becomes the target.
  p.moverPosition = "[0, 0, 5]";
  start(p);
  world->findByPath("/Path/W1").destroy();
  world->runSeconds(1);
  EXPECT_EQ(mover().waypointIndex(), 0);
  // At least two, because the mover falls back to waypoint 0 and meets the gap again on each
  // further try.
  EXPECT_GE(world->log().count("Waypoint is missed in Mover"), 2);
  for (const LogLine& line : world->log().lines()) EXPECT_EQ(line.level, LogLevel::Warning);
  EXPECT_LT(distance(moverPose().position(), {0, 0, 0}), 1.5f);
}

TEST_F(WaypointMoverTest, FirstWaypointGoneBeforeTheFirstApproachIsReportedAndSkipped) {
  PathSpec p;
  p.moverPosition = "[0, 0, 5]";
  std::string text = scene(p);
  text.replace(text.find(R"("name": "Mover")"), 15, R"("name": "Mover", "active": false)");
  startText(text);  // the path takes its waypoints; the mover waits switched off
  ASSERT_FALSE(holder().rever);
  world->findByPath("/Path/W0").destroy();
  world->runFrame();
  world->findByPath("/Mover").setActive(true);
  world->runFrame();
  EXPECT_EQ(world->log().count("Waypoint is missed in Mover"), 1);
  EXPECT_EQ(mover().waypointIndex(), 1);
  EXPECT_EQ(mover().target(), (Vec3{0, 0, 10}));
}

TEST_F(WaypointMoverTest, FirstApproachHeadsForWaypointZeroNotTheOrigin) {
  PathSpec p;
  p.moverPosition = "[40, 0, 40]";
  p.mover = R"("followingType": 0, "movementSpeed": 5, "damping": 3)";  // Simple
  // Waypoint 0 away from the origin: shift the path.
  std::string text = scene(p);
  text.replace(text.find(R"("name": "Path")"), 14, R"("name": "Path", "position": [30, 0, 0])");
  startText(text);
  ASSERT_FALSE(holder().rever);
  EXPECT_EQ(mover().target(), (Vec3{30, 0, 0}));
  const float before = distance(moverPose().position(), {30, 0, 0});
  world->runSeconds(0.5f);
  EXPECT_LT(distance(moverPose().position(), {30, 0, 0}), before - 5);
  EXPECT_GT(distance(moverPose().position(), {0, 0, 0}), 30);
}

TEST_F(WaypointMoverTest, ReversedPathRunsFromItsLastWaypoint) {
  PathSpec p;
  // This is the place of W2, the first waypoint once the path is reversed. The names stay with
  // their waypoints, so the run reads "210".
  p.moverPosition = "[10, 0, 10]";
  p.mover += R"(, "loopingType": 0)";
  start(p, true);
  world->runSeconds(4);
  EXPECT_EQ(sequence(), "210");
}

TEST_F(WaypointMoverTest, AWaypointIsReachedOnlyStrictlyInsideTheActivationDistance) {
  // A still mover (Simple at no speed) beside waypoint 0 at the origin: reached on the first
  // frame or never. Distances on either side of the boundary by one float step and by a little.
  struct Case {
    const char* x;
    const char* activation;
    bool reached;
  };
  const Case cases[] = {
      {"0.99999994", "1", true}, {"1", "1", false},      {"1.0000001", "1", false},
      {"0.9999", "1", true},     {"1.0001", "1", false}, {"2.9999998", "3", true},
      {"3", "3", false},         {"0", "0", false},      {"0", "1e-20", true},
      {"1e-21", "1e-20", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mover at x = ") + c.x + ", activation " + c.activation);
    PathSpec p;
    p.moverPosition = std::string("[") + c.x + ", 0, 0]";
    p.mover =
        std::string(R"("followingType": 0, "movementSpeed": 0, "waypointActivationDistance": )") +
        c.activation;
    start(p);
    EXPECT_EQ(sequence(), c.reached ? "0" : "");
    EXPECT_EQ(mover().waypointIndex(), c.reached ? 1 : 0);
  }
}

TEST_F(WaypointMoverTest, ANewDampingOrSpeedSmoothsFromTheNextFrame) {
  // A Simple mover springs towards waypoint 0; a smoothing time cut to almost nothing puts it
  // there on the next frame, whichever field cut it.
  const char* fields[] = {"damping", "movementSpeed"};
  for (const char* field : fields) {
    SCOPED_TRACE(field);
    PathSpec p;
    p.moverPosition = "[6, 0, -8]";
    p.mover = R"("followingType": 0, "movementSpeed": 5, "damping": 3, "loopingType": 0)";
    start(p);
    world->runFrames(3);
    ASSERT_GT(distance(moverPose().position(), {0, 0, 0}), 5);
    if (std::string(field) == "damping")
      mover().damping = 1e-6f;
    else
      mover().movementSpeed = 1e6f;
    world->runFrame();
    EXPECT_LT(distance(moverPose().position(), {0, 0, 0}), 1e-3f);
  }
}

TEST_F(WaypointMoverTest, TurningMoversStepExactlyAsTheirFollowTypeSays) {
  // Frame by frame, each step against the rotations of core: SmoothFacing turns by the
  // interpolation fraction towards the look along the target, Facing takes that look whole;
  // then both move along their new forward. Starts behind, beside, under and above the path,
  // and turned away; the frame time changes once on the way.
  struct Case {
    const char* what;
    std::string fields;
    std::string position;
    Vec3 euler;
    bool smooth;
  };
  const Case cases[] = {
      {"SmoothFacing from behind",
       R"("followingType": 2, "damping": 3)",
       "[1, 0, 6]",
       {0, 0, 0},
       true},
      {"SmoothFacing from beside, turned",
       R"("followingType": 2, "damping": 9)",
       "[-7, 0, 2]",
       {0, 120, 0},
       true},
      {"SmoothFacing from under, tilted",
       R"("followingType": 2, "damping": 2)",
       "[2, -6, -2]",
       {-40, 10, 5},
       true},
      {"SmoothFacing at a full turn a frame",
       R"("followingType": 2, "damping": 90)",
       "[4, 3, -4]",
       {0, 180, 0},
       true},
      {"Facing from above, rolled", R"("followingType": 1)", "[3, 8, -3]", {0, 0, 30}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PathSpec p;
    p.moverPosition = c.position;
    p.mover = c.fields + R"(, "movementSpeed": 6, "loopingType": 1)";
    start(p);
    moverPose().setRotation(Quat::fromEuler(c.euler));
    for (int i = 0; i < 300; ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      const Vec3 position = moverPose().position();
      const Quat rotation = moverPose().rotation();
      world->runFrame(i < 150 ? 1.0f / 60 : 1.0f / 25);
      const float dt = world->clock().frameTime();
      const Quat look = Quat::lookRotation(mover().target() - position);
      const Quat expected =
          c.smooth ? slerp(rotation, look, std::clamp(dt * mover().damping, 0.0f, 1.0f)) : look;
      const Quat actual = moverPose().rotation();
      ASSERT_TRUE(turn::sameRotation(actual, expected, 4e-6f));
      const Vec3 step = expected.rotate(Vec3::forward()) * (mover().movementSpeed * dt);
      ASSERT_LT(distance(moverPose().position(), position + step), 2e-5f);
    }
    EXPECT_GE(sequence().size(), 3u);  // it went round, arriving at waypoints on the way
  }
}

TEST_F(WaypointMoverTest, PathChangesShowFromTheNextWaypointTakenOn) {
  // The target is taken from the path when the mover moves on to a waypoint: a waypoint moved
  // meanwhile is met where it is on the next visit, and a path reordered under a mover leads
  // it on by the new order from the index it approached.
  PathSpec p;
  p.mover += R"(, "loopingType": 1)";
  start(p);  // waypoint 0 reached in the first frame: heading for waypoint 1 at (0, 0, 10)
  ASSERT_EQ(mover().target(), (Vec3{0, 0, 10}));
  world->findByPath("/Path/W1").pose().setPosition({-4, 0, 10});
  world->runFrame();
  EXPECT_EQ(mover().target(), (Vec3{0, 0, 10}));    // already on its way to the old place
  while (sequence().size() < 4) world->runFrame();  // round to waypoint 0 again
  EXPECT_EQ(sequence(), "0120");
  EXPECT_EQ(mover().target(), (Vec3{-4, 0, 10}));
  while (sequence().size() < 5) world->runFrame();
  EXPECT_LT(distance(moverPose().position(), {-4, 0, 10}), 1);

  // Heading for index 2 (W2 at (10, 0, 10)) when the ends swap: there it reaches the waypoint
  // now at index 2, W0, then takes index 0, W2, where it stands, then index 1.
  auto& waypoints = holder().waypoints;
  std::swap(waypoints[0], waypoints[2]);
  while (sequence().size() < 7) world->runFrame();
  EXPECT_EQ(sequence(), "0120102");
  EXPECT_EQ(mover().target(), (Vec3{-4, 0, 10}));
}

}  // namespace
}  // namespace jr::test
