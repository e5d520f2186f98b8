/*
 * These tests pin how a JSON list of timed input events is parsed and then played into a world.
 * The parsing tests call read() and look at the sorted events, the error text or the warnings. The
 * playing tests call applyDue() with rising times and check the world's input, its text fields or
 * a scripted pad's journal. Mouse events also need a HeadlessPointer, whose router turns screen
 * positions into pointer moments and touches. Pad tests share one global journal, so each clears
 * it before building its world.
 */
#include "app/cli/InputTimeline.h"

#include <gtest/gtest.h>

#include "app/cli/HeadlessPointer.h"
#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

using Json = nlohmann::json;

// The file order is 2, 0, 1, so each index below also proves the sort: e[0] is the second event
// written and e[2] the first.
TEST(InputTimelineTest, ReadsEventsAndSortsThemByTime) {
  InputTimeline timeline;
  std::string error;
  ASSERT_TRUE(timeline.read(Json::parse(R"({"events": [
      {"at": 2, "axis": {"Vertical": -1}, "button": {"Jump": true}},
      {"at": 0, "key": {"l": true}, "tilt": [0.3, 0, -1]},
      {"at": 1, "touches": [{"fingerId": 3, "position": [10, 20], "phase": "moved"}],
       "message": {"object": "Receiver", "operation": "Receive", "argument": "EyePanel 1"}}]})"),
                            error))
      << error;
  ASSERT_EQ(timeline.size(), 3u);
  const auto& e = timeline.events();
  EXPECT_EQ(e[0].at, 0);
  EXPECT_EQ(e[0].keys[0], (std::pair<std::string, bool>{"l", true}));
  EXPECT_FLOAT_EQ(e[0].tilt.x, 0.3f);
  EXPECT_EQ(e[1].touches[0].fingerId, 3);
  EXPECT_EQ(e[1].touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(e[1].message.argument, "EyePanel 1");
  EXPECT_EQ(e[2].axes[0].second, -1);
  EXPECT_TRUE(e[2].buttons[0].second);

  // Reading again into the same timeline replaces its events. Were they appended, the drag at 1 s
  // could not stand at index 1, behind two events at 0 s.
  ASSERT_TRUE(timeline.read(Json::parse(R"({"events": [
      {"at": 0, "pointer": {"object": "/Canvas/Knob", "phase": "down", "position": [5, 6]}},
      {"at": 1, "pointer": {"object": "Knob", "position": [50, 6]}}]})"),
                            error))
      << error;
  EXPECT_EQ(timeline.events()[0].pointerPhase, TimelineEvent::PointerPhase::Down);
  EXPECT_EQ(timeline.events()[0].pointerTarget, "/Canvas/Knob");
  EXPECT_EQ(timeline.events()[1].pointerPhase, TimelineEvent::PointerPhase::Drag) << "by default";
  EXPECT_FLOAT_EQ(timeline.events()[1].pointerPosition.x, 50);
}

// Each row breaks one rule, and the error must say where. A failed read leaves nothing behind: in
// the second row events[0] is valid, yet the size is still 0 after events[1] is refused.
TEST(InputTimelineTest, NamesTheBadEventAndKey) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  // Several rows have no "at" and still expect the error about their own fault, so a missing time
  // must not be what gets reported. A mouse "object" must be a path, so "Gas" is refused, while a
  // pointer event may use a bare name such as "Knob". Mouse positions are fractions of the screen,
  // which is why the pixel pair 640, 360 fails.
  const Case cases[] = {
      {R"({"evnts": []})", "\"events\" array"},
      {R"({"events": [{"at": 0}, {"at": "soon"}]})", "events[1]: \"at\""},
      {R"({"events": [{"axis": {"Vertical": "full"}}]})", "axis \"Vertical\" is not a number"},
      {R"({"events": [{"key": {"l": 1}}]})", "key \"l\" is not true or false"},
      {R"({"events": [{"tilt": [1, 2]}]})", "\"tilt\" is not [x, y, z]"},
      {R"({"events": [{"touches": [{"position": [1, 2], "phase": "lifted"}]}]})", "\"phase\""},
      {R"({"events": [{"message": {"object": "X"}}]})", "\"operation\""},
      {R"({"events": [{"pres": "/A"}]})", "unknown key \"pres\""},
      {R"({"events": [{"pointer": {"object": "Knob"}}]})", "\"pointer\" needs"},
      {R"({"events": [{"pointer": {"object": "Knob", "position": [1, 2], "phase": "hold"}}]})",
       "\"phase\" is not down, drag or up"},
      {R"({"events": [{"type": {"field": "/Form/Name"}}]})", "\"type\" needs a \"field\""},
      {R"({"events": [{"type": {"field": "", "text": "x"}}]})", "\"type\" needs a \"field\""},
      {R"({"events": [{"mouse": {"position": [0.5, 0.5]}}]})", "\"mouse\" needs a \"phase\""},
      {R"({"events": [{"mouse": {"phase": "click", "position": [0.5, 0.5]}}]})",
       "a mouse's \"phase\" is not press, move or release"},
      {R"({"events": [{"at": 1}, {"mouse": {"phase": "press", "position": [640, 360]}}]})",
       "events[1]: a mouse's \"position\" is not [x, y] in screen sizes (0 to 1 from the "
       "bottom-left corner): [640,360]"},
      {R"({"events": [{"mouse": {"phase": "press", "position": [0.5]}}]})", "[0.5]"},
      {R"({"events": [{"mouse": {"phase": "press", "position": [0.5, 0.5], "object": "Gas"}}]})",
       "a mouse's \"object\" is not an object path (\"/Canvas/Button\"): \"Gas\""},
      {R"({"events": [{"mouse": {"phase": "press", "position": [0.5, 0.5], "button": 1}}]})",
       "a mouse has no key \"button\" (phase, position, object)"},
  };
  for (const auto& c : cases) {
    InputTimeline timeline;
    std::string error;
    EXPECT_FALSE(timeline.read(Json::parse(c.json), error)) << c.json;
    // Only a fragment has to match, so the wording around it may change without touching the
    // table.
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.json << " -> " << error;
    EXPECT_EQ(timeline.size(), 0u);
  }
}

TEST(InputTimelineTest, AppliesEachEventOnceWhenItsTimeComes) {
  auto world = test::worldWithScene(R"({"objects": []})");
  InputTimeline timeline;
  std::string error;
  ASSERT_TRUE(timeline.read(Json::parse(R"({"events": [
      {"at": 0.5, "axis": {"Vertical": 1}},
      {"at": 1.0, "axis": {"Vertical": 0}, "button": {"Jump": true}}]})"),
                            error));
  timeline.applyDue(0.25, *world);
  EXPECT_EQ(world->input().axis("Vertical"), 0);
  // An event is due at exactly its own time, not only after it.
  timeline.applyDue(0.5, *world);
  EXPECT_EQ(world->input().axis("Vertical"), 1);
  // Setting the axis by hand to a value no event uses makes a second application visible: it would
  // put 1 back.
  world->input().setAxis("Vertical", 0.5f);
  timeline.applyDue(0.75, *world);  // an applied event is not applied again
  EXPECT_EQ(world->input().axis("Vertical"), 0.5f);
  // A time that jumps past an event still applies it: the one at 1.0 s takes effect at 2.0 s.
  timeline.applyDue(2.0, *world);
  EXPECT_EQ(world->input().axis("Vertical"), 0);
  EXPECT_TRUE(world->input().button("Jump"));
}

// Typed text is added to what the field holds and goes through the field's own limits. A target
// may be a full path or a bare name, and one without a text field is reported in the log.
TEST(InputTimelineTest, TypesIntoATextFieldByItsRules) {
  EngineWorld world(test::quietOptions());
  world.log().setSink({});
  world.addSceneSource("form", R"({"objects": [{"name": "Form", "children": [
      {"name": "Name", "textField": {"text": "张", "maxCharacters": 3}},
      {"name": "Number", "textField": {"accepts": "identityNumber"}},
      {"name": "Label", "text": {"text": "号"}}]}]})");
  ASSERT_TRUE(world.startScene("form")) << world.lastLoadError();
  InputTimeline timeline;
  std::string error;
  ASSERT_TRUE(timeline.read(Json::parse(R"({"events": [
      {"at": 0, "type": {"field": "/Form/Name", "text": "小明明"}},
      {"at": 0, "type": {"field": "Number", "text": "1101a0X"}},
      {"at": 0, "type": {"field": "/Form/Label", "text": "x"}}]})"),
                            error))
      << error;
  timeline.applyDue(0, world);
  // The limit counts characters, not bytes: one is there already, so two of the three typed fit,
  // although the result is 9 bytes in UTF-8.
  EXPECT_EQ(world.findByPath("/Form/Name").textField()->text, "张小明") << "at its limit";
  // Only the refused character is dropped: "1101a0X" loses its "a" and the typing goes on after
  // it.
  EXPECT_EQ(world.findByPath("/Form/Number").textField()->text, "11010X");
  EXPECT_TRUE(world.log().contains("no text field \"/Form/Label\""));
}

TEST(InputTimelineTest, AnEventAWindowRecordedAtAFrameIsDueAtThatFrameHere) {
  // The window adds up single-precision frame times; a headless run counts frames.
  double windowTime = 0;
  // 1.0f / 60 is slightly more than 1/60, by about 8.7e-10, so 600 of them add up to about
  // 10.0000005 s. Compared exactly, the event would miss frame 600 at 10.0 s and come a frame
  // late. The tolerance must cover that drift yet stay well below a frame, about 0.0167 s.
  for (int frame = 0; frame < 600; ++frame) windowTime += 1.0f / 60;
  auto world = test::worldWithScene(R"({"objects": []})");
  InputTimeline timeline;
  std::string error;
  ASSERT_TRUE(
      timeline.read(Json{{"events", {{{"at", windowTime}, {"axis", {{"Vertical", 1}}}}}}}, error))
      << error;
  timeline.applyDue(599.0 / 60, *world);
  EXPECT_EQ(world->input().axis("Vertical"), 0) << "not a frame early";
  timeline.applyDue(600.0 / 60, *world);
  EXPECT_EQ(world->input().axis("Vertical"), 1) << "not a frame late";
}

// A pad in the bottom-left corner (10..110 across, 10..60 up on a 1280 x 720 screen) and a
// backdrop image that takes no clicks.
/// The pad's pointer moments so far.
std::vector<std::string> padPointer() {
  std::vector<std::string> seen;
  // The recorder's journal may hold other moments too; only those starting with "onPointer" count
  // here.
  for (const std::string& moment : test::journalOf("pad"))
    if (moment.rfind("onPointer", 0) == 0) seen.push_back(moment);
  return seen;
}

// The recorder's label "pad" is the name padPointer() asks the journal for, so the two must change
// together.
constexpr const char* kPad = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Backdrop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "image": {"color": [0, 0, 0, 0.2]}},
    {"name": "Pad", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                             "anchoredPosition": [10, 10], "sizeDelta": [100, 50]},
     "image": {}, "scripts": [{"class": "Recorder", "fields": {"label": "pad"}}]}]}
]})";

TEST(InputTimelineTest, TheMouseGoesThroughTheWindowsPointerRouting) {
  test::registerTestScripts();
  test::journal().clear();
  auto world = test::worldWithScene(kPad);
  InputTimeline timeline;
  std::string error;
  // At (64, 36) pixels: on the pad; (0.5, 0.5) is on the backdrop only.
  ASSERT_TRUE(timeline.read(Json::parse(R"({"events": [
      {"at": 0, "mouse": {"phase": "press", "position": [0.05, 0.05], "object": "/Canvas/Pad"}},
      {"at": 1, "mouse": {"phase": "move", "position": [0.06, 0.05]}},
      {"at": 2, "mouse": {"phase": "release", "position": [0.06, 0.05], "object": "/Canvas/Pad"}},
      {"at": 3, "mouse": {"phase": "press", "position": [0.05, 0.05]}},
      {"at": 4, "mouse": {"phase": "release", "position": [0.5, 0.5]}}]})"),
                            error))
      << error;
  // One pointer serves every step, because a press has to be remembered until its release.
  HeadlessPointer pointer;
  // As a headless run does before each frame; the input is checked before the frame runs.
  auto step = [&](double at) {
    // The frame runs first, on the input the step before left. The checks after a step therefore
    // see what the next frame would get.
    world->runFrame();
    timeline.applyDue(at, *world, nullptr, &pointer);
    // This puts the held mouse into the world's input as a touch; the touch checks below depend on
    // it.
    pointer.router().applyTouch(*world);
  };
  step(0);
  EXPECT_EQ(padPointer(), std::vector<std::string>{"onPointerDown"});
  ASSERT_EQ(world->input().touchCount(), 1) << "the held mouse shows as a touch";
  // 0.05 of 1280 is 64, and 0.05 of 720 is 36.
  EXPECT_FLOAT_EQ(world->input().touch(0).position.x, 64);
  EXPECT_FLOAT_EQ(world->input().touch(0).position.y, 36);
  EXPECT_EQ(world->input().touch(0).phase, TouchPhase::Began);
  step(1);
  EXPECT_FLOAT_EQ(world->input().touch(0).position.x, 76.8f);
  EXPECT_EQ(world->input().touch(0).phase, TouchPhase::Moved);
  step(2);
  EXPECT_EQ(padPointer().back(), "onPointerReleased") << "a release on it clicks";
  // No event is due at 2.5 s; the extra step shows that the touch is gone once the release has
  // passed.
  step(2.5);
  EXPECT_EQ(world->input().touchCount(), 0);
  step(3);
  // The release at (640, 360) is off the pad, yet the pad still gets onPointerUp, since the press
  // was its own.
  step(4);
  EXPECT_EQ(padPointer(),
            (std::vector<std::string>{"onPointerDown", "onPointerUp", "onPointerReleased",
                                      "onPointerDown", "onPointerUp"}))
      << "a release away from it lets go without a click";
}

// The recorded element wins over the position. Position decides only when no element is named or
// the named one no longer exists.
TEST(InputTimelineTest, AMouseEventKeepsItsElementWhereTheScreenPlacesItElsewhere) {
  test::registerTestScripts();
  test::journal().clear();
  auto world = test::worldWithScene(kPad);
  InputTimeline timeline;
  std::string error;
  ASSERT_TRUE(timeline.read(Json::parse(R"({"events": [
      {"at": 0, "mouse": {"phase": "press", "position": [0.5, 0.5], "object": "/Canvas/Pad"}},
      {"at": 0, "mouse": {"phase": "release", "position": [0.5, 0.5], "object": "/Canvas/Pad"}},
      {"at": 1, "mouse": {"phase": "press", "position": [0.05, 0.05], "object": "/Canvas/Gone"}},
      {"at": 1, "mouse": {"phase": "release", "position": [0.05, 0.05]}}]})"),
                            error))
      << error;
  HeadlessPointer pointer;
  timeline.applyDue(0, *world, nullptr, &pointer);
  EXPECT_EQ(padPointer(),
            (std::vector<std::string>{"onPointerDown", "onPointerUp", "onPointerReleased"}));
  timeline.applyDue(1, *world, nullptr, &pointer);
  // Three moments from the first pair and three more from the second, whose position (64, 36) is
  // on the pad.
  EXPECT_EQ(padPointer().size(), 6u) << "a recorded element that is gone: by position";
  std::vector<std::string> warnings;
  for (const LogLine& line : world->log().lines())
    if (line.level == LogLevel::Warning) warnings.push_back(line.text);
  // The centre counts as "nothing" because the backdrop there takes no clicks. The last release
  // names no element, so it gives no warning.
  EXPECT_EQ(warnings,
            (std::vector<std::string>{
                "timeline: the mouse press lands on nothing, not on /Canvas/Pad; it goes "
                "to /Canvas/Pad",
                "timeline: the mouse release lands on nothing, not on /Canvas/Pad; it "
                "goes to /Canvas/Pad",
                "timeline: the mouse press was on /Canvas/Gone, which is not there now"}));

  InputTimeline withoutScreen;
  ASSERT_TRUE(withoutScreen.read(Json::parse(R"({"events": [
      {"at": 0, "mouse": {"phase": "press", "position": [0.05, 0.05]}},
      {"at": 0, "mouse": {"phase": "release", "position": [0.05, 0.05]}}]})"),
                                 error));
  const size_t before = world->log().lines().size();
  // Without a pointer, both mouse events are skipped.
  withoutScreen.applyDue(0, *world);
  ASSERT_EQ(world->log().lines().size(), before + 1) << "one warning, not one per event";
  EXPECT_EQ(world->log().lines().back().text,
            "timeline: mouse events are played only on a screen; skipped");
}

TEST(InputTimelineTest, KeyNamesAreTakenInAnyCase) {
  InputTimeline timeline;
  std::string error;
  ASSERT_TRUE(timeline.read(
      Json::parse(R"({"events": [{"at": 0, "key": {"Escape": true, "L": true}}]})"), error))
      << error;
  // The pairs come in the JSON object's key order, which nlohmann::json keeps sorted by default.
  EXPECT_EQ(timeline.events()[0].keys,
            (std::vector<std::pair<std::string, bool>>{{"escape", true}, {"l", true}}));
  EXPECT_TRUE(timeline.warnings().empty());
}

// Unknown names and out-of-order times are no errors: read() succeeds and leaves a warning. Unlike
// keys, axis and button names are case-sensitive.
TEST(InputTimelineTest, WarnsOfWhatItPlaysButTheGameWouldNotNotice) {
  struct Case {
    const char* json;
    const char* fragment;  // empty: no warning
  };
  // In the last row, events[2] is the index in the file, not the place after sorting.
  const Case cases[] = {
      {R"({"events": [{"at": 0, "axis": {"Vertical": 1, "Horizontal": 0}}]})", ""},
      {R"({"events": [{"at": 0, "axis": {"vertical": 1}}]})",
       "events[0]: no axis \"vertical\" (axes: Horizontal, Vertical"},
      {R"({"events": [{"at": 0, "button": {"jump": true}}]})", "no button \"jump\""},
      {R"({"events": [{"at": 0, "key": {"Esc": true}}]})", "events[0]: no key \"esc\""},
      {R"({"events": [{"at": 0, "key": {"left ctrl": true, "f12": true, "page up": false}}]})",
       "no key \"page up\""},
      {R"({"events": [{"at": 2, "key": {"l": true}}, {"at": 3}, {"at": 1, "key": {"l": false}}]})",
       "events[2]: at 1.0 s comes after an event at 3.0 s"},
  };
  for (const Case& c : cases) {
    InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.read(Json::parse(c.json), error)) << c.json << ": " << error;
    if (*c.fragment == '\0') {
      EXPECT_TRUE(timeline.warnings().empty()) << c.json;
      continue;
    }
    // Exactly one warning also proves that the valid names beside a bad one, such as "left ctrl"
    // and "f12", raise none.
    ASSERT_EQ(timeline.warnings().size(), 1u) << c.json;
    EXPECT_NE(timeline.warnings()[0].find(c.fragment), std::string::npos) << timeline.warnings()[0];
  }
}

}  // namespace
}  // namespace jr
