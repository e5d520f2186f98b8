// What the inspector reads and edits in a world, headless: roots in creation order, field
// text as scene data writes it, and edits checked by the field codecs.
#include "engine/inspect/WorldInspection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/Core.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

/// A value whose codec writes a form it cannot read back, as a faulty codec might.
struct Mood {
  // The default 0 is what appears as "level 0" in the error text checked at the end.
  int level = 0;
};

}  // namespace

// A specialization has to stand in a namespace that encloses the primary template, so the unnamed
// namespace is closed before it and opened again after. It must also come before Tuned's table,
// which uses it.
template <>
struct FieldCodec<Mood> {
  static Mood read(const Json& j, FieldReader&) {
    // Refuses by throwing, not by reporting to the reader, so the inspector has to turn an
    // exception into its error text.
    if (!j.is_number_integer()) throw std::runtime_error("a mood is a whole number");
    return {j.get<int>()};
  }
  // Gives a string such as "level 0", which read() above refuses because it accepts only integers.
  static Json write(const Mood& m, FieldReader*) { return "level " + std::to_string(m.level); }
};

namespace {

class Tuned : public SceneScript {
 public:
  // The defaults here and below are what the refusal test expects to find untouched.
  float speed = 1;  // metres per second
  int laps = 3;
  std::string label = "car";
  Vec3 offset;
  SceneObject partner;
  Mood mood;
  static void describe(ClassTable<Tuned>& t) {
    t.field(JR_MEMBER(mood));
    t.field(JR_MEMBER(speed));
    t.field(JR_MEMBER(laps));
    t.field(JR_MEMBER(label));
    t.field(JR_MEMBER(offset));
    t.field(JR_MEMBER(partner));
  }
};

class WorldInspectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The global registry outlives each test, so the class is added once per process, before the
    // first scene that names it is loaded.
    static const bool registered = [] {
      ScriptRegistry::global().add<Tuned>("Tuned");
      return true;
    }();
    (void)registered;
    // The roots stand as B, A, C so that creation order cannot be mistaken for sorting by name.
    // Car has both a parent and a child, which gives relative paths something to reach in each
    // direction.
    world = test::worldWithScene(R"({"objects": [
      {"name": "B"}, {"name": "A", "children": [
        {"name": "Car", "scripts": [{"class": "Tuned"}], "children": [{"name": "Seat"}]}]},
      {"name": "C"}]})");
    car = world->findByPath("/A/Car");
    // Points at the script inside the world, which owns it, so it is valid only as long as that
    // world and its car.
    tuned = car.script<Tuned>();
  }
  bool set(const char* field, const char* text) {
    // Cleared first, so that a message left from an earlier case cannot satisfy a later check.
    error.clear();
    return inspection().setField(car, "Tuned", field, text, error);
  }
  WorldInspection inspection() { return WorldInspection(*world); }
  std::unique_ptr<EngineWorld> world;
  SceneObject car;
  Tuned* tuned = nullptr;
  std::string error;
};

TEST_F(WorldInspectionTest, RootsComeInCreationOrderIntoTheSameStorage) {
  std::vector<SceneObject> roots;
  inspection().roots(roots);
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots[0].name(), "B");
  EXPECT_EQ(roots[1].name(), "A");
  EXPECT_EQ(roots[2].name(), "C");
  world->createObject("D");
  // The vector still holds three roots from the first call. Getting 4 and not 7 shows that roots()
  // replaces what it is given.
  inspection().roots(roots);
  ASSERT_EQ(roots.size(), 4u);
  EXPECT_EQ(roots[3].name(), "D");
}

TEST_F(WorldInspectionTest, FieldsReadAndWriteInTheSceneFilesForm) {
  struct Case {
    const char *field, *text, *shownAfter;
  };
  // Paths for partner start from the car: "Seat" is its child, ".." its parent and "/C" a path
  // from the root, and each is shown afterwards as a full path. The offset goes in as integers and
  // comes back as floats.
  const Case cases[] = {
      {"speed", "2.5", "2.5"},
      {"laps", "7", "7"},
      {"label", "\"van\"", "\"van\""},
      {"label", "truck", "\"truck\""},  // a bare word is a string
      {"offset", "[1, 2, 3]", "[1.0,2.0,3.0]"},
      {"partner", "Seat", "\"/A/Car/Seat\""},
      {"partner", "..", "\"/A\""},
      {"partner", "/C", "\"/C\""},
      {"partner", "null", "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.text);
    ASSERT_TRUE(set(c.field, c.text)) << error;
    const FieldInfo* field = tuned->scriptClass().field(c.field);
    EXPECT_EQ(WorldInspection::fieldText(*tuned, *field), c.shownAfter);
  }
}

TEST_F(WorldInspectionTest, BadValuesAreRefusedWithTheFieldNamedAndChangeNothing) {
  struct Case {
    const char *field, *text, *errorMentions;
  };
  // Each value fails for its own reason: a bare word is a string and not a number, 2.5 is not
  // whole, an offset needs three components, no object is called Nobody, and Tuned has no field
  // gears.
  const Case cases[] = {
      {"speed", "quick", "Tuned.speed"},
      {"laps", "2.5", "Tuned.laps"},
      {"offset", "[1, 2]", "Tuned.offset"},
      {"partner", "Nobody", "Nobody"},
      {"gears", "5", "gears"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(set(c.field, c.text));
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
  }
  EXPECT_FLOAT_EQ(tuned->speed, 1);
  EXPECT_EQ(tuned->laps, 3);
  EXPECT_FLOAT_EQ(tuned->offset.x, 0);
  EXPECT_FALSE(tuned->partner);
}

TEST_F(WorldInspectionTest, AnObjectWithoutThatScriptOrGoneIsNamedInTheError) {
  // B exists but carries no script, so the error names its path. The empty object below has no
  // path to name and is reported as gone.
  EXPECT_FALSE(inspection().setField(world->find("B"), "Tuned", "speed", "2", error));
  EXPECT_NE(error.find("/B"), std::string::npos) << error;
  EXPECT_FALSE(inspection().setField(SceneObject{}, "Tuned", "speed", "2", error));
  EXPECT_NE(error.find("gone"), std::string::npos) << error;
}

TEST_F(WorldInspectionTest, AnOldValueThatCannotBePutBackIsSaidSo) {
  // The bare word becomes a string, which the codec refuses. Putting the old value back then goes
  // through the written form "level 0", which is refused too, so the error has to carry both
  // failures.
  EXPECT_FALSE(set("mood", "calm"));
  EXPECT_NE(error.find("Tuned.mood: a mood is a whole number"), std::string::npos) << error;
  EXPECT_NE(error.find("putting its old value \"level 0\" back failed too: a mood is a whole "
                       "number"),
            std::string::npos)
      << error;

  // A readable value still goes in, even though the old one has no form that could be read back.
  ASSERT_TRUE(set("mood", "4")) << error;
  EXPECT_EQ(tuned->mood.level, 4);
}

}  // namespace
}  // namespace jr
