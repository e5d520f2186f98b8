// The one reader of scene data: a table's keys, limits with units, checks of keys that go
// together, key paths in errors, and values that keep what the data leaves out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/FieldTable.h"
#include "core/ScriptRegistry.h"
#include "tests/core/RecordingFieldReader.h"

namespace jr {
namespace {

using test::RecordingFieldReader;
using test::TestHandle;

// Exercises FieldTable through a sample struct whose fields cover floats, an integer, a vector, a
// bool, a friction curve and a list of handles. One shared table is built on first use. The
// fixture's read() applies parsed JSON to a fresh Lamp and leaves error texts in the reader, so a
// test can check both the returned values and the failures. The defaults below matter, since tests
// compare against them to prove that a field was left alone. The last test reads script fields one
// at a time through a ScriptRegistry instead.
struct Lamp {
  float range = 10;  // m
  float dim = 0.5f;
  int count = 1;
  Vec3 size = Vec3::one();
  bool on = true;
  // The slips are in order as they stand, 0.4 before 0.8, so data that gives only an extremumSlip
  // of 0.9 is enough to break the pair.
  FrictionCurve grip{0.4f, 1, 0.8f, 0.5f, 1};
  std::vector<TestHandle> targets;
  // In order by default, so giving low = 2 alone trips the table's check against high = 1.
  float low = 0, high = 1;
};

// The order of the calls is part of the contract: the error for an unknown key lists the keys in
// the order they were added, from range to explode.
const FieldTable<Lamp>& lampTable() {
  static const auto table = [] {
    FieldTable<Lamp> t("a lamp");
    t.field(JR_MEMBER(range), FieldLimits::above(0, "m"))
        .field("dim", &Lamp::dim, FieldLimits::between(0, 1))
        .field("count", &Lamp::count, FieldLimits::atLeast(1))
        .field("size", &Lamp::size, FieldLimits::atLeast(0, "m"))
        .field(JR_MEMBER(on))
        .field("grip", &Lamp::grip)
        .field(JR_MEMBER(targets))
        .field("low", &Lamp::low)
        .field("high", &Lamp::high)
        .custom("explode",
                [](Lamp&, const Json&, FieldReader&) { throw std::runtime_error("boom"); })
        .check([](Lamp& l, const Json&, FieldReader& r) {
          // Reported for the table as a whole, so the text has no key in front: {"low": 2} gives
          // "expected low of at most high, found 2".
          if (l.low > l.high) r.expected("low of at most high", numberText(l.low));
        });
    return t;
  }();
  return table;
}

// above() shuts out its own end, while atLeast() and between() let theirs in. Infinity and NaN are
// refused even by any(), which has no ends to compare with.
TEST(FieldLimitsTest, EachKindOfRangeKeepsOrLetsInItsEndsAndNamesItsUnit) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    // The last two rows set only high and unit by designated initialisers; low keeps its default,
    // and the text then speaks of "at most" alone.
    FieldLimits limits;
    double value;
    bool allowed;
    const char* text;
  } cases[] = {
      {FieldLimits::any(), -1e30, true, "a number"},
      {FieldLimits::any("m"), 0, true, "a number (m)"},
      {FieldLimits::any(), inf, false, "a number"},
      {FieldLimits::any(), std::nan(""), false, "a number"},
      {FieldLimits::above(0, "kg"), 0, false, "a number above 0 (kg)"},
      {FieldLimits::above(0, "kg"), 1e-6, true, "a number above 0 (kg)"},
      {FieldLimits::above(0, "kg"), inf, false, "a number above 0 (kg)"},
      {FieldLimits::atLeast(0), 0, true, "a number of at least 0"},
      {FieldLimits::atLeast(0), -1e-6, false, "a number of at least 0"},
      {FieldLimits::atLeast(-2.5f, "m/s"), -2.5, true, "a number of at least -2.5 (m/s)"},
      {FieldLimits::between(0, 1), 0, true, "a number from 0 to 1"},
      {FieldLimits::between(0, 1), 1, true, "a number from 0 to 1"},
      {FieldLimits::between(0, 1), 1.0001, false, "a number from 0 to 1"},
      {FieldLimits::between(0, 1, "fraction"), -0.0001, false, "a number from 0 to 1 (fraction)"},
      {{.high = 90, .unit = "degrees"}, 90, true, "a number of at most 90 (degrees)"},
      {{.high = 90, .unit = "degrees"}, 90.5, false, "a number of at most 90 (degrees)"},
  };
  for (const auto& c : cases) {
    // Several rows share one text, so the trace adds the value to tell them apart. std::to_string
    // prints six decimals, just enough to show 1e-6 as 0.000001.
    SCOPED_TRACE(std::string(c.text) + " with " + std::to_string(c.value));
    EXPECT_EQ(c.limits.allows(c.value), c.allowed);
    EXPECT_EQ(c.limits.text(), c.text);
  }
}

class FieldTableTest : public ::testing::Test {
 protected:
  Lamp read(const char* json) {
    Lamp lamp;
    // Tests call read() in a loop; without this, failures of earlier JSON would add to the count
    // of the next. Objects added to the reader are not touched here.
    reader.failures.clear();
    lampTable().read(lamp, Json::parse(json), reader);
    return lamp;
  }
  RecordingFieldReader reader;
};

TEST_F(FieldTableTest, ReadsEveryKeyGivenAndLeavesTheRest) {
  // Must come before the read, which looks up "/A" to fill the first handle.
  reader.addObject("/A", RecordingFieldReader::fakeRef(1));
  Lamp lamp = read(R"({"range": 3.5, "dim": 1, "count": 4, "size": [1, 0, 2], "on": false,
                       "targets": ["/A", null]})");
  EXPECT_THAT(reader.failures, ::testing::IsEmpty());
  EXPECT_EQ(lamp.range, 3.5f);
  // Checks two things at once: a JSON integer is accepted for a float, and the upper end of 0 to 1
  // is allowed.
  EXPECT_EQ(lamp.dim, 1);
  EXPECT_EQ(lamp.count, 4);
  EXPECT_EQ(lamp.size, (Vec3{1, 0, 2}));
  EXPECT_FALSE(lamp.on);
  // The null entry still takes a place in the list, hence 2. The assertion stops the test before
  // targets[0] could index an empty vector.
  ASSERT_EQ(lamp.targets.size(), 2u);
  EXPECT_EQ(lamp.targets[0].ref(), RecordingFieldReader::fakeRef(1));
  EXPECT_EQ(lamp.grip, (FrictionCurve{0.4f, 1, 0.8f, 0.5f, 1}));
}

TEST_F(FieldTableTest, EachBadKeyOrValueNamesItsKeyWhatWasThereAndWhatIsAllowed) {
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"rang": 1})",
       "rang: expected a key of a lamp (range, dim, count, size, on, grip, targets, low, high or "
       "explode), found \"rang\""},
      {R"({"range": 0})", "range: expected a number above 0 (m), found 0"},
      {R"({"range": "far"})", "range: expected a number, found string"},
      {R"({"range": null})", "range: expected a number, found null"},
      {R"({"range": 1e300})", "range: expected a number in the range of float, found 1e+300"},
      {R"({"count": 1.5})", "count: expected an integer, found number 1.5"},
      {R"({"on": 1})", "on: expected true or false, found number"},
      {R"({"size": [1, 2]})",
       "size: expected a Vec3 [x, y, z] or {\"x\", \"y\", \"z\"}, found an array of 2"},
      {R"({"dim": 1.5})", "dim: expected a number from 0 to 1, found 1.5"},
      {R"({"count": 0})", "count: expected a number of at least 1, found 0"},
      {R"({"size": [1, -1, 1]})", "size: expected a number of at least 0 (m), found [1,-1,1]"},
      {R"({"grip": {"stiffness": -1}})",
       "grip.stiffness: expected a number of at least 0, found -1"},
      {R"({"grip": {"extremumSlip": 0.9}})",
       "grip.asymptoteSlip: expected an asymptoteSlip of at least extremumSlip (0.9), found 0.8"},
      {R"({"targets": [null, 3]})", "targets[1]: expected an object path string, found number"},
      {R"({"explode": 1})", "explode: boom"},
      {R"({"low": 2})", "expected low of at most high, found 2"},
      {R"([1])", "expected an object of the keys of a lamp, found array"},
  };
  for (const auto& c : cases) {
    read(c.json);
    // Has to be an ASSERT: front() on an empty list is undefined.
    ASSERT_EQ(reader.failures.size(), 1u) << c.json;
    EXPECT_EQ(reader.failures.front(), c.error) << c.json;
  }
}

TEST_F(FieldTableTest, ABadValueKeepsWhatTheFieldHeldAndTheOtherKeysStillRead) {
  Lamp lamp = read(R"({"range": -2, "dim": 0.25, "size": [1, -1, 1]})");
  EXPECT_EQ(reader.failures.size(), 2u);
  EXPECT_EQ(lamp.range, 10);
  // One bad component refuses the whole vector. Writing components as they are read would have
  // left (1, -1, 1) here.
  EXPECT_EQ(lamp.size, Vec3::one());
  EXPECT_EQ(lamp.dim, 0.25f);
}

TEST_F(FieldTableTest, AFrictionCurveKeepsTheMembersTheDataLeavesOut) {
  Lamp lamp = read(R"({"grip": {"stiffness": 2}})");
  EXPECT_THAT(reader.failures, ::testing::IsEmpty());
  // Only the fifth member, the stiffness, moves from 1 to 2; the other four are Lamp's defaults.
  EXPECT_EQ(lamp.grip, (FrictionCurve{0.4f, 1, 0.8f, 0.5f, 2}));
}

TEST_F(FieldTableTest, ChecksRunOnlyOnceEveryKeyReadWell) {
  // low = 2 would fail the check against high = 1, but range = 0 fails first, so the check must
  // stay silent and the count stays at 1.
  read(R"({"low": 2, "range": 0})");
  ASSERT_EQ(reader.failures.size(), 1u);
  EXPECT_THAT(reader.failures.front(), ::testing::StartsWith("range:"));
}

/// A script whose fields carry limits: scripts and components share the reader.
class dimmer : public SceneScript {
 public:
  float level = 0.5f;   // fraction of full light
  FrictionCurve slide;  // read onto its default
  // Supplies the fields that the registry's class info later finds by key, and the names listed
  // for an unknown one.
  static void describe(ClassTable<dimmer>& t) {
    t.field("level", &dimmer::level, FieldLimits::between(0, 1, "fraction"))
        .field("slide", &dimmer::slide);
  }
};

TEST(FieldTableScriptTest, ScriptFieldsReadThroughTheSameTable) {
  ScriptRegistry registry;
  const ScriptClassInfo& info = registry.add<dimmer>("dimmer");
  RecordingFieldReader reader;
  dimmer d;
  // Set on the instance before reading, so that a reader starting from a newly made curve would
  // lose the 3 and be caught.
  d.slide.stiffness = 3;
  const Json data = Json::parse(R"({"level": 2, "slide": {"extremumSlip": 0.5}, "lvl": 1})");
  // fieldFor() itself reports an unknown key and returns null, so "lvl" adds its error and skips
  // readField() without ending the loop.
  for (const auto& [key, value] : data.items())
    if (const FieldInfo* f = info.fields.fieldFor(key, reader))
      FieldTable<SceneScript>::readField(*f, d, value, reader);
  EXPECT_THAT(
      reader.failures,
      ::testing::ElementsAre("level: expected a number from 0 to 1 (fraction), found 2",
                             "lvl: expected a field of dimmer (level or slide), found \"lvl\""));
  // 2 lies outside 0 to 1, so the default stays.
  EXPECT_EQ(d.level, 0.5f);
  EXPECT_EQ(d.slide.extremumSlip, 0.5f);
  EXPECT_EQ(d.slide.stiffness, 3) << "the script's own value stays";
}

}  // namespace
}  // namespace jr
