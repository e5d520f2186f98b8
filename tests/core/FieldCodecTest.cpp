// Reading script fields from scene JSON: accepted forms, errors naming what was expected,
// references through the reader, and writes that read back the same.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "core/FieldCodec.h"
#include "tests/core/RecordingFieldReader.h"

namespace jr {
namespace {

using test::RecordingFieldReader;
using test::TestHandle;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FieldCodecTest : public ::testing::Test {
 protected:
  template <class T>
  T read(const char* json) {
    reader.failures.clear();
    return FieldCodec<T>::read(Json::parse(json), reader);
  }
  /// The single failure of the last read ("" when there was none).
  std::string failure() const {
    EXPECT_LE(reader.failures.size(), 1u);
    return reader.failures.empty() ? "" : reader.failures.front();
  }
  RecordingFieldReader reader;
};

struct BadCase {
  const char* json;
  const char* message;  // a fragment of the failure
};

TEST_F(FieldCodecTest, JsonTypeNamesAreTheSixKinds) {
  const std::pair<const char*, const char*> cases[] = {
      {"null", "null"},  {"true", "boolean"}, {"3", "number"},  {"-3", "number"},
      {"2.5", "number"}, {"\"s\"", "string"}, {"[1]", "array"}, {"{}", "object"}};
  for (const auto& [json, name] : cases)
    EXPECT_STREQ(detail::jsonTypeName(Json::parse(json)), name) << json;
}

TEST_F(FieldCodecTest, BoolAcceptsOnlyTrueAndFalse) {
  EXPECT_TRUE(read<bool>("true"));
  EXPECT_FALSE(read<bool>("false"));
  EXPECT_EQ(failure(), "");
  for (const BadCase& c : {BadCase{"1", "found number"}, BadCase{"\"true\"", "found string"},
                           BadCase{"null", "found null"}}) {
    EXPECT_FALSE(read<bool>(c.json));
    EXPECT_THAT(failure(), HasSubstr("expected true or false, " + std::string(c.message)));
  }
}

TEST_F(FieldCodecTest, IntAcceptsIntegersAndWholeFloats) {
  EXPECT_EQ(read<int>("42"), 42);
  EXPECT_EQ(read<int>("-7"), -7);
  EXPECT_EQ(read<int>("3.0"), 3);
  EXPECT_EQ(read<int>("2147483647"), 2147483647);
  EXPECT_EQ(failure(), "");
  const BadCase bad[] = {{"2.5", "expected an integer, found number 2.5"},
                         {"3000000000", "expected an integer in the range of int"},
                         {"-3000000000", "expected an integer in the range of int"},
                         {"1e12", "expected an integer, found number"},
                         {"\"3\"", "expected an integer, found string"},
                         {"[3]", "expected an integer, found array"}};
  for (const BadCase& c : bad) {
    EXPECT_EQ(read<int>(c.json), 0) << c.json;
    EXPECT_THAT(failure(), HasSubstr(c.message)) << c.json;
  }
}

TEST_F(FieldCodecTest, FloatAcceptsAnyNumberAndStringOnlyStrings) {
  EXPECT_EQ(read<float>("2"), 2.0f);
  EXPECT_EQ(read<float>("-0.25"), -0.25f);
  EXPECT_EQ(read<double>("1e3"), 1000.0);
  EXPECT_EQ(read<std::string>("\"Truck\""), "Truck");
  EXPECT_EQ(failure(), "");
  EXPECT_EQ(read<float>("\"1\""), 0.0f);
  EXPECT_EQ(failure(), "expected a number, found string");
  EXPECT_EQ(read<std::string>("12"), "");
  EXPECT_EQ(failure(), "expected a string, found number");
}

enum class Gear { Reverse = -1, Neutral = 0, First = 1 };

TEST_F(FieldCodecTest, EnumsReadAsIntegers) {
  EXPECT_EQ(read<Gear>("-1"), Gear::Reverse);
  EXPECT_EQ(read<Gear>("1"), Gear::First);
  EXPECT_EQ(FieldCodec<Gear>::write(Gear::First, nullptr), Json(1));
}

TEST_F(FieldCodecTest, VectorsReadFromArraysOrObjects) {
  EXPECT_EQ(read<Vec2>("[1, 2]"), (Vec2{1, 2}));
  EXPECT_EQ(read<Vec2>(R"({"y": 2, "x": 1})"), (Vec2{1, 2}));
  EXPECT_EQ(read<Vec3>("[1, 2.5, -3]"), (Vec3{1, 2.5f, -3}));
  EXPECT_EQ(read<Vec3>(R"({"x": 1, "y": 2, "z": 3})"), (Vec3{1, 2, 3}));
  EXPECT_EQ(failure(), "");
}

TEST_F(FieldCodecTest, BadVectorsNameTheExpectedFormAndTheFault) {
  const BadCase bad[] = {{"[1]", "found an array of 1"},
                         {"[1, 2, 3, 4]", "found an array of 4"},
                         {"[1, \"2\", 3]", "found string at index 1"},
                         {R"({"x": 1, "y": 2})", "found no \"z\""},
                         {R"({"x": 1, "y": 2, "z": 3, "w": 4})", "unknown member \"w\""},
                         {R"({"x": 1, "y": null, "z": 3})", "found null in \"y\""},
                         {"\"up\"", "found string"}};
  for (const BadCase& c : bad) {
    EXPECT_EQ(read<Vec3>(c.json), Vec3{}) << c.json;
    EXPECT_THAT(failure(), HasSubstr("expected a Vec3")) << c.json;
    EXPECT_THAT(failure(), HasSubstr(c.message)) << c.json;
  }
}

TEST_F(FieldCodecTest, ColoursTakeThreeOrFourChannels) {
  EXPECT_EQ(read<Rgba>("[1, 0.5, 0]"), (Rgba{1, 0.5f, 0, 1}));
  EXPECT_EQ(read<Rgba>("[1, 0.5, 0, 0.25]"), (Rgba{1, 0.5f, 0, 0.25f}));
  EXPECT_EQ(read<Rgba>(R"({"r": 0, "g": 1, "b": 0})"), Rgba::green());
  EXPECT_EQ(read<Rgba>(R"({"r": 0, "g": 1, "b": 0, "a": 0})"), (Rgba{0, 1, 0, 0}));
  EXPECT_EQ(failure(), "");
  for (const char* json : {"[1, 1]", "[1, 1, 1, 1, 1]", R"({"r": 1, "g": 1})", "\"red\""}) {
    read<Rgba>(json);
    EXPECT_THAT(failure(), HasSubstr("expected a colour")) << json;
  }
}

TEST_F(FieldCodecTest, RectanglesReadFromArraysOrNamedMembers) {
  EXPECT_EQ(read<ScreenRect>("[1, 2, -3, 4]"), (ScreenRect{1, 2, -3, 4}));
  EXPECT_EQ(read<ScreenRect>(R"({"x": 1, "y": 2, "width": 3, "height": 4})"),
            (ScreenRect{1, 2, 3, 4}));
  EXPECT_EQ(failure(), "");
  read<ScreenRect>(R"({"x": 1, "y": 2, "w": 3, "height": 4})");
  EXPECT_THAT(failure(), HasSubstr("unknown member \"w\""));
  read<ScreenRect>("[1, 2, 3]");
  EXPECT_THAT(failure(), HasSubstr("expected a rectangle"));
}

TEST_F(FieldCodecTest, RotationsReadAndWriteAsEulerDegrees) {
  Quat q = read<Quat>("[0, 90, 0]");
  EXPECT_EQ(failure(), "");
  EXPECT_LT(angleBetween(q, Quat::fromEuler(0, 90, 0)), 1e-3f);
  Json written = FieldCodec<Quat>::write(Quat::fromEuler(10, 20, 30), nullptr);
  ASSERT_TRUE(written.is_array());
  ASSERT_EQ(written.size(), 3u);
  EXPECT_NEAR(written[0].get<float>(), 10, 1e-3f);
  EXPECT_NEAR(written[1].get<float>(), 20, 1e-3f);
  EXPECT_NEAR(written[2].get<float>(), 30, 1e-3f);
  EXPECT_EQ(read<Quat>("[0, 0, 0, 1]"), Quat::identity());
  EXPECT_THAT(failure(), HasSubstr("expected a rotation as Euler degrees"));
}

TEST_F(FieldCodecTest, CurveKeysWithoutTangentsGetTheSlopesOfTheirNeighbours) {
  // Out of order on purpose: slopes come from time order.
  KeyCurve curve = read<KeyCurve>("[[3, 60], [0, 0], [1, 10]]");
  EXPECT_EQ(failure(), "");
  ASSERT_EQ(curve.keyCount(), 3);
  EXPECT_EQ(curve.key(0), (CurveKey{0, 0, 10, 10}));   // slope to its one neighbour
  EXPECT_EQ(curve.key(1), (CurveKey{1, 10, 20, 20}));  // (60 - 0) / (3 - 0)
  EXPECT_EQ(curve.key(2), (CurveKey{3, 60, 25, 25}));  // (60 - 10) / (3 - 1)
}

TEST_F(FieldCodecTest, CurveKeysWithTangentsKeepThemAndOneKeyIsFlat) {
  KeyCurve curve = read<KeyCurve>("[[0, 0, 1, 2], [2, 4]]");
  ASSERT_EQ(curve.keyCount(), 2);
  EXPECT_EQ(curve.key(0), (CurveKey{0, 0, 1, 2}));
  EXPECT_EQ(curve.key(1), (CurveKey{2, 4, 2, 2}));
  KeyCurve single = read<KeyCurve>("[[5, 3]]");
  ASSERT_EQ(single.keyCount(), 1);
  EXPECT_EQ(single.key(0), (CurveKey{5, 3, 0, 0}));
  EXPECT_EQ(read<KeyCurve>("[]").keyCount(), 0);
  EXPECT_EQ(failure(), "");
}

TEST_F(FieldCodecTest, BadCurvesNameTheKey) {
  const BadCase bad[] = {{"[[0, 1], [1]]", "at index 1, found an array of 1"},
                         {"[[0, 1, 2]]", "at index 0, found an array of 3"},
                         {"[[0, 1], 5]", "at index 1, found number"},
                         {"[[0, \"a\"]]", "in the key at index 0, found string"},
                         {"{\"keys\": []}", "expected a curve"}};
  for (const BadCase& c : bad) {
    EXPECT_EQ(read<KeyCurve>(c.json).keyCount(), 0) << c.json;
    EXPECT_THAT(failure(), HasSubstr(c.message)) << c.json;
  }
}

TEST_F(FieldCodecTest, CurvesWriteEveryKeyAndReadBackEqual) {
  KeyCurve curve({{0, 1, 0.5f, -2}, {4, 3, 1, 0}});
  Json written = FieldCodec<KeyCurve>::write(curve, nullptr);
  EXPECT_EQ(written, Json::parse("[[0, 1, 0.5, -2], [4, 3, 1, 0]]"));
  EXPECT_EQ(FieldCodec<KeyCurve>::read(written, reader), curve);
}

TEST_F(FieldCodecTest, FrictionCurvesSetTheNamedMembersAndKeepTheRest) {
  FrictionCurve c = read<FrictionCurve>(R"({"extremumSlip": 0.4, "stiffness": 2})");
  EXPECT_EQ(failure(), "");
  FrictionCurve expected;
  expected.extremumSlip = 0.4f;
  expected.stiffness = 2;
  EXPECT_EQ(c, expected);
  FrictionCurve full{0.3f, 1.2f, 0.9f, 0.6f, 1.5f};
  EXPECT_EQ(
      FieldCodec<FrictionCurve>::read(FieldCodec<FrictionCurve>::write(full, nullptr), reader),
      full);
}

TEST_F(FieldCodecTest, FrictionCurvesRejectUnknownMembersAndNonNumbers) {
  FrictionCurve c = read<FrictionCurve>(R"({"extremumslip": 9, "stiffness": 3})");
  EXPECT_EQ(failure(),
            "extremumslip: expected a key of a friction curve (extremumSlip, extremumValue, "
            "asymptoteSlip, asymptoteValue or stiffness), found \"extremumslip\"");
  EXPECT_EQ(c.stiffness, 3);  // the good member still counts
  read<FrictionCurve>(R"({"stiffness": "high"})");
  EXPECT_EQ(failure(), "stiffness: expected a number, found string");
  read<FrictionCurve>("[1, 2]");
  EXPECT_EQ(failure(), "expected an object of the keys of a friction curve, found array");
}

TEST_F(FieldCodecTest, AssetsReadFromNamesAndNullIsNone) {
  EXPECT_EQ(read<SoundClip>("\"engine\"").name, "engine");
  SoundClip crash = read<SoundClip>(R"({"name": "crash", "length": 2.5})");
  EXPECT_EQ(crash.name, "crash");
  EXPECT_EQ(crash.lengthSeconds, 2.5f);
  EXPECT_TRUE(read<SoundClip>("null").empty());
  EXPECT_EQ(read<Texture>("\"wheel\"").name, "wheel");
  EXPECT_TRUE(read<Texture>("null").empty());
  EXPECT_EQ(read<Font>("\"dash\"").name, "dash");
  EXPECT_EQ(failure(), "");
}

TEST_F(FieldCodecTest, BadAssetsNameTheProblem) {
  const struct {
    const char* json;
    const char* error;
  } clips[] = {
      {R"({"name": "a", "volume": 1})",
       "volume: expected a key of a sound clip (name or length), found \"volume\""},
      {R"({"length": 1})", "name: expected a sound clip name, found none"},
      {R"({"name": "a", "length": -1})", "length: expected a number of at least 0 (s), found -1"},
      {R"({"name": 3})", "name: expected a string, found number"},
      {"4", "expected a sound clip name or {\"name\", \"length\"}, found number"},
  };
  for (const auto& c : clips) {
    read<SoundClip>(c.json);
    EXPECT_EQ(failure(), c.error) << c.json;
  }
  read<Texture>("[\"wheel\"]");
  EXPECT_EQ(failure(), "expected a texture name, found array");
  read<Font>("true");
  EXPECT_EQ(failure(), "expected a font name, found boolean");
}

TEST_F(FieldCodecTest, TemplatesResolveByNameThroughTheReader) {
  reader.addTemplate("WheelSlip", RecordingFieldReader::fakeTemplate(1));
  EXPECT_EQ(read<ObjectTemplate>("\"WheelSlip\""), RecordingFieldReader::fakeTemplate(1));
  EXPECT_FALSE(read<ObjectTemplate>("null"));
  EXPECT_EQ(failure(), "");
  EXPECT_THAT(reader.resolvedTemplates, ElementsAre("WheelSlip"));
  EXPECT_FALSE(read<ObjectTemplate>("\"Missing\""));
  EXPECT_EQ(failure(), "no template Missing");
  read<ObjectTemplate>("3");
  EXPECT_EQ(failure(), "expected a template name, found number");
}

TEST_F(FieldCodecTest, HandlesResolvePathsAndNullIsNoReference) {
  reader.addObject("/Truck", RecordingFieldReader::fakeRef(1));
  EXPECT_EQ(read<TestHandle>("\"/Truck\"").ref(), RecordingFieldReader::fakeRef(1));
  EXPECT_FALSE(read<TestHandle>("null"));
  EXPECT_EQ(failure(), "");
  EXPECT_THAT(reader.resolvedPaths, ElementsAre("/Truck"));
  EXPECT_EQ(FieldCodec<TestHandle>::write(TestHandle(RecordingFieldReader::fakeRef(1)), &reader),
            Json("/Truck"));
  EXPECT_TRUE(FieldCodec<TestHandle>::write(TestHandle(), &reader).is_null());
}

TEST_F(FieldCodecTest, ReferencesMustBePathStrings) {
  EXPECT_FALSE(read<TestHandle>("7"));
  EXPECT_EQ(reader.failures.front(), "expected an object path string, found number");
  EXPECT_TRUE(reader.resolvedPaths.empty());
  reader.failures.clear();
  EXPECT_FALSE(detail::refOf(Json::parse("{\"path\": \"/Truck\"}"), reader));
  EXPECT_EQ(reader.failures.front(), "expected an object path string, found object");
}

TEST_F(FieldCodecTest, ListsReadEachItemAndReportEachBadOne) {
  EXPECT_EQ(read<std::vector<int>>("[1, 2, 3]"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(failure(), "");
  reader.failures.clear();
  std::vector<int> v = FieldCodec<std::vector<int>>::read(Json::parse("[1, \"x\", 2.5]"), reader);
  EXPECT_EQ(v.size(), 3u);
  EXPECT_EQ(reader.failures.size(), 2u);
  read<std::vector<int>>("5");
  EXPECT_EQ(failure(), "expected an array, found number");
  using Three = std::array<float, 3>;
  EXPECT_EQ(read<Three>("[1, 2, 3]"), (Three{1, 2, 3}));
  read<Three>("[1, 2]");
  EXPECT_THAT(failure(), HasSubstr("expected an array of 3 entries"));
}

TEST_F(FieldCodecTest, PlainWritesReadBackEqual) {
  Vec2 v2{1.5f, -2};
  Vec3 v3{1, 2, 3};
  Rgba c{0.1f, 0.2f, 0.3f, 0.4f};
  ScreenRect r{1, 2, 3, 4};
  EXPECT_EQ(FieldCodec<Vec2>::read(FieldCodec<Vec2>::write(v2, nullptr), reader), v2);
  EXPECT_EQ(FieldCodec<Vec3>::read(FieldCodec<Vec3>::write(v3, nullptr), reader), v3);
  EXPECT_EQ(FieldCodec<Rgba>::read(FieldCodec<Rgba>::write(c, nullptr), reader), c);
  EXPECT_EQ(FieldCodec<ScreenRect>::read(FieldCodec<ScreenRect>::write(r, nullptr), reader), r);
  EXPECT_TRUE(reader.failures.empty());
}

}  // namespace
}  // namespace jr
