/*
 * Checks how one entry of a trace list is split into a kind and the names that kind needs. A dot
 * with one of four fixed words reads an object's state, a single colon leads to a script's field,
 * and a double colon to a static field.
 */
#include "app/cli/Trace.h"

#include <gtest/gtest.h>

namespace jr {
namespace {

TEST(TraceItemTest, ParsesEachKindOfItem) {
  struct Case {
    std::string text;
    TraceItem::Kind kind;
    std::string object, className, field;
  };
  // Names that a kind does not use stay empty. An object may be given as a path, whose slashes are
  // kept as part of its name.
  const Case cases[] = {
      {"Car.position", TraceItem::Kind::Position, "Car", "", ""},
      {"/Level/Car.rotation", TraceItem::Kind::Rotation, "/Level/Car", "", ""},
      {"Car.velocity", TraceItem::Kind::Velocity, "Car", "", ""},
      {"GUIS.active", TraceItem::Kind::Active, "GUIS", "", ""},
      {"Car:CarControllerV2.Speed", TraceItem::Kind::ScriptField, "Car", "CarControllerV2",
       "Speed"},
      {"tik::los", TraceItem::Kind::StaticField, "", "tik", "los"},
  };
  for (const auto& c : cases) {
    TraceItem item;
    std::string error;
    ASSERT_TRUE(parseTraceItem(c.text, item, error)) << c.text << ": " << error;
    EXPECT_EQ(item.kind, c.kind) << c.text;
    EXPECT_EQ(item.object, c.object) << c.text;
    EXPECT_EQ(item.className, c.className) << c.text;
    EXPECT_EQ(item.field, c.field) << c.text;
    EXPECT_EQ(item.label, c.text);
  }
}

TEST(TraceItemTest, RejectsItemsThatNameNoValue) {
  // In order: no value at all, a word that is not one of the fixed ones, a class without a field,
  // a value without an object, and a class without its static field.
  for (const std::string text : {"Car", "Car.speed", "Car:Class", ".position", "tik::"}) {
    TraceItem item;
    std::string error;
    EXPECT_FALSE(parseTraceItem(text, item, error)) << text;
    EXPECT_NE(error.find(text), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace jr
