/*
 * Reads input timelines from JSON and plays them into a world. read() turns the "events" array
 * into a list sorted by time, or returns false with an error text that points to the faulty entry.
 * applyDue() is then called with rising times and passes on the events that have come due since
 * the last call.
 */
#include "app/cli/InputTimeline.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace jr {
namespace {

using Json = nlohmann::json;

TEST(InputTimelineTest, ReadsEventsAndSortsThemByTime) {
  InputTimeline timeline;
  std::string error;
  // The events are written in the order 2, 0, 1, so the indices checked below hold only after
  // sorting.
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

  // Reading again with the same object replaces the three earlier events, as index 0 is now the
  // first pointer event.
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

TEST(InputTimelineTest, NamesTheBadEventAndKey) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  // Faulty inputs with the part of the message that must name the fault. Several have no "at" and
  // are still reported for their other key, so a missing time does not get in the way.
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
  };
  for (const auto& c : cases) {
    InputTimeline timeline;
    std::string error;
    EXPECT_FALSE(timeline.read(Json::parse(c.json), error)) << c.json;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.json << " -> " << error;
    // Nothing is kept from a failed read, not even the sound first event of the case whose second
    // one has the time "soon".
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
  // An event is due when its time is reached exactly, not only once it has passed.
  timeline.applyDue(0.5, *world);
  EXPECT_EQ(world->input().axis("Vertical"), 1);
  // Sets the axis by hand to a value no event gives. If the event at 0.5 were applied a second
  // time, the axis would go back to 1.
  world->input().setAxis("Vertical", 0.5f);
  timeline.applyDue(0.75, *world);  // an applied event is not applied again
  EXPECT_EQ(world->input().axis("Vertical"), 0.5f);
  // The step from 0.75 to 2.0 jumps over the event at 1.0, which must be applied all the same,
  // with both its axis and its button.
  timeline.applyDue(2.0, *world);
  EXPECT_EQ(world->input().axis("Vertical"), 0);
  EXPECT_TRUE(world->input().button("Jump"));
}

}  // namespace
}  // namespace jr
