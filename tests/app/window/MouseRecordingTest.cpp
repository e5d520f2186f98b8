// A play driven by the mouse on the on-screen controls, recorded in the real window, replays to
// the same trace headless and in the window.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/cli/HeadlessRun.h"
#include "app/cli/InputTimeline.h"
#include "app/cli/TimelineRecorder.h"
#include "app/window/PlayCommand.h"
#include "engine/world/EngineWorld.h"
#include "tests/app/window/WindowFixtures.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

// Plays a scene while pushing mouse events into SDL's queue, then feeds the recorded timeline to a
// headless run and to a second window session. recordHolding has to come first, because it writes
// the file both replays read. Each of the three returns one position per frame, and
// expectSameTrace compares them index by index. The second test starts from a hand-written touch
// timeline instead, and checks both what a script in the scene saw and what the recorder kept.
constexpr int kFrames = 150;
constexpr Vec2 kScreen{1280, 720};

// The pointer moves 30 frames after the press, so releaseFrame must be later than pressFrame + 30
// for that motion to be a drag, and below kFrames for the release to be sent at all. The gas pedal
// is pressed at frame 10, dragged at 40 and released at 120, leaving 30 frames without it.
struct HeldControl {
  const char* scene;
  const char* vehicle;  // the object whose position is traced
  const char* control;  // the on-screen control held down
  int pressFrame, releaseFrame;
};

/// A left-button press or release, or a motion with it held, at window pixels from the top-left.
SDL_Event mouseEvent(Uint32 type, Vec2 windowPoint) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so only the member that belongs to the type may be filled in.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<int>(windowPoint.x);
    e.motion.y = static_cast<int>(windowPoint.y);
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(windowPoint.x);
    e.button.y = static_cast<int>(windowPoint.y);
  }
  return e;
}

class MouseRecordingTest : public test::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // A skip inside the base SetUp returns from that function only, so it has to be checked again
    // here. The scratch path then stays empty, and TearDown removes nothing.
    if (IsSkipped()) return;
    scratch = test::scratchFolder("window-mouse-recording");
  }
  void TearDown() override {
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
  }

  // Shared by the recording and the window replay so that screen size, preferences path and frame
  // count match; the caller adds only recordFile or inputFile.
  PlayOptions optionsFor(const HeldControl& c) const {
    PlayOptions o =
        test::sceneOnScreen(JETROAD_ASSETS_DIR, c.scene, kScreen, scratch / "preferences.json");
    o.frames = kFrames;
    return o;
  }

  /// Plays the scene in the window, holding the control with synthetic SDL mouse events, and
  /// returns the vehicle's position after each frame; the recording goes to `timeline`.
  std::vector<Vec3> recordHolding(const HeldControl& c, const std::filesystem::path& timeline) {
    PlayOptions o = optionsFor(c);
    o.recordFile = timeline;
    PlaySession session(o);
    std::string error;
    EXPECT_TRUE(session.start(error)) << error;
    session.world().log().setSink({});
    SceneObject control = session.world().findByPath(c.control);
    EXPECT_TRUE(control) << c.control;
    // This rectangle's y runs up from the bottom of the screen, so the centre is flipped for SDL.
    // On the 720-pixel screen, a control at y = 20 with height 100 has its centre 70 from the
    // bottom, which is 650 from the top.
    const ScreenRect r = test::placedOnScreen(control, kScreen);
    // Window pixels count from the top-left.
    const Vec2 centre{r.x + r.width / 2, kScreen.y - (r.y + r.height / 2)};
    std::vector<Vec3> trace;
    SceneObject vehicle = session.world().find(c.vehicle);
    for (int frame = 0; frame < kFrames; ++frame) {
      // Type 0 stands for no event, so on frames without a press, motion or release nothing is
      // pushed.
      SDL_Event e{};
      if (frame == c.pressFrame) e = mouseEvent(SDL_MOUSEBUTTONDOWN, centre);
      if (frame == c.pressFrame + 30) e = mouseEvent(SDL_MOUSEMOTION, centre + Vec2{4, 3});
      // Released where the drag ended, so the pointer does not jump as the button goes up.
      if (frame == c.releaseFrame) e = mouseEvent(SDL_MOUSEBUTTONUP, centre + Vec2{4, 3});
      if (e.type != 0) SDL_PushEvent(&e);
      // Pumping between the push and the step lets the event act in the frame of the same index.
      // Pumping after the step would delay it by one frame.
      session.pumpEvents();
      session.frame(1.0f / 60);
      trace.push_back(vehicle.pose().position());
    }
    // Both replays open this file after the function returns, so it has to be written by now.
    EXPECT_TRUE(session.recorder()->write(timeline, error)) << error;
    return trace;
  }

  std::vector<Vec3> replayHeadless(const HeldControl& c, const std::filesystem::path& timeline) {
    RunOptions run;
    run.assetsDir = JETROAD_ASSETS_DIR;
    run.scene = c.scene;
    run.frames = kFrames;
    run.inputFile = timeline.string();
    // This string is both the value asked for and the key looked up under "values" in each output
    // line, for example "Car.position" with an array of x, y and z.
    run.trace = {std::string(c.vehicle) + ".position"};
    run.quiet = true;
    std::ostringstream out, errors;
    EXPECT_EQ(runHeadless(run, out, errors), 0) << errors.str();
    std::vector<Vec3> trace;
    std::istringstream lines(out.str());
    // Every line is parsed as JSON, so the run's output must hold trace lines and nothing else;
    // errors go to their own stream.
    for (std::string line; std::getline(lines, line);) {
      const nlohmann::json p = nlohmann::json::parse(line)["values"][run.trace[0]];
      trace.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    }
    return trace;
  }

  std::vector<Vec3> replayInWindow(const HeldControl& c, const std::filesystem::path& timeline) {
    PlayOptions o = optionsFor(c);
    o.inputFile = timeline;
    PlaySession session(o);
    std::string error;
    EXPECT_TRUE(session.start(error)) << error;
    session.world().log().setSink({});
    SceneObject vehicle = session.world().find(c.vehicle);
    std::vector<Vec3> trace;
    // Pumps, steps and samples in the same order as recordHolding, so that index i means the same
    // frame in both traces.
    for (int frame = 0; frame < kFrames; ++frame) {
      session.pumpEvents();
      session.frame(1.0f / 60);
      trace.push_back(vehicle.pose().position());
    }
    return trace;
  }

  static void expectSameTrace(const std::vector<Vec3>& recorded, const std::vector<Vec3>& replayed,
                              const char* where) {
    // The loop indexes both traces by the recorded length, so the sizes must agree first. A failed
    // assertion leaves only this function, and the caller goes on to its next comparison.
    ASSERT_EQ(replayed.size(), recorded.size()) << where;
    for (size_t i = 0; i < recorded.size(); ++i) {
      const float apart = (replayed[i] - recorded[i]).length();
      ASSERT_LT(apart, 1e-3f) << where << ": frame " << i << " is " << apart << " m away from "
                              << "the recorded position";
    }
  }

  std::filesystem::path scratch;
};

TEST_F(MouseRecordingTest, AHeldOnScreenControlReplaysHeadlessAndInTheWindow) {
  const HeldControl controls[] = {
      {"drive_demo", "Car", "/Canvas/GasPedal", 10, 120},
      {"heli_demo", "Helicopter", "/Helicopter/Canvas/Up", 10, 140},
  };
  for (const HeldControl& c : controls) {
    SCOPED_TRACE(c.control);
    const std::filesystem::path timeline = scratch / (std::string(c.scene) + ".json");
    const std::vector<Vec3> recorded = recordHolding(c, timeline);
    ASSERT_EQ(recorded.size(), static_cast<size_t>(kFrames));
    const float moved = (recorded.back() - recorded.front()).length();
    // A vehicle that never moved would match its replays trivially. The first sample is taken
    // after frame 0, before the press at frame 10, so the distance covers the whole hold.
    ASSERT_GT(moved, 0.5f) << "holding " << c.control << " moves " << c.vehicle << " in the window";
    expectSameTrace(recorded, replayHeadless(c, timeline), "headless");
    expectSameTrace(recorded, replayInWindow(c, timeline), "in the window");
  }
}

TEST_F(MouseRecordingTest, ATimelinesTouchesReachTheGameInTheWindowAndAreRecorded) {
  // The scene below names TouchProbe as a script class, so the class is registered before the
  // session loads it.
  test::registerWindowProbes();
  const std::filesystem::path assets = scratch / "assets";
  std::filesystem::create_directories(assets / "scenes");
  std::ofstream(assets / "scenes" / "hands.json")
      << R"({"objects": [{"name": "Hands", "scripts": [{"class": "TouchProbe"}]}]})";
  std::ofstream(assets / "build.json") << R"({"scenes": ["hands"]})";
  std::ofstream(scratch / "touch.json") << R"({"events": [
      {"at": 0, "touches": [{"fingerId": 2, "position": [30, 40], "phase": "began"}]},
      {"at": 0.1, "touches": [{"fingerId": 2, "position": [35, 40], "phase": "moved"}]}]})";
  PlayOptions o = test::sceneOnScreen(assets, "hands", {320, 240}, scratch / "preferences.json");
  o.inputFile = scratch / "touch.json";
  o.recordFile = scratch / "recorded.json";
  // The frames must run past 0.1 s for the second event to play; at 1/60 s a frame that takes
  // about 6 of the 12.
  std::unique_ptr<PlaySession> session = test::runSession(o, 12);
  ASSERT_TRUE(session);
  const test::TouchProbe& seen = *session->world().find("Hands").script<test::TouchProbe>();
  ASSERT_EQ(seen.touches, 1) << "the mouse, not held, leaves the timeline's touch alone";
  EXPECT_EQ(seen.first.fingerId, 2);
  // 35 is the x of the "moved" event, so the script saw the update and not just the first touch at
  // 30.
  EXPECT_FLOAT_EQ(seen.first.position.x, 35);

  std::string error;
  ASSERT_TRUE(session->recorder()->write(o.recordFile, error)) << error;
  InputTimeline recorded;
  ASSERT_TRUE(recorded.readFile(o.recordFile.string(), error)) << error;
  int touchEvents = 0;
  // Counts the events that set touches. Recording the held touch again on every frame would give
  // more than the two that were played.
  for (const TimelineEvent& e : recorded.events()) touchEvents += e.setsTouches;
  EXPECT_EQ(touchEvents, 2) << "each played touches event once";
}

}  // namespace
}  // namespace jr
