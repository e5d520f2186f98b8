// The script class registry: field and operation tables, statics and their reset, which
// moments a class has, copies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/ScriptRegistry.h"
#include "tests/core/RecordingFieldReader.h"

namespace jr {
namespace {

using test::RecordingFieldReader;
using test::TestHandle;

// gauge resets this to 1 and plainmark resets it to 2, so the value left after resetStatics()
// tells which class was reset last.
int sharedCounter = 0;  // reset by two classes, to see their order

// The fixture's main class. Its fields cover numbers, a bool, a string, a vector, two curves, a
// single handle and a list of handles, so one table exercises both plain values and references.
class gauge : public SceneScript {
 public:
  float speed = 1.5f;  // m/s
  // Tests count on this default: refused data must leave it at 2, and go() followed by bump() must
  // take it to 13.
  int level = 2;
  bool shown = false;
  std::string label = "fuel";
  Vec3 offset;
  KeyCurve curve;
  FrictionCurve grip;
  TestHandle target;
  std::vector<TestHandle> markers;

  void go() { ++level; }
  // Returns a value where go() returns nothing, so the operation table is tried with both kinds of
  // member.
  int bump() { return level += 10; }
  // Takes its text by value and copyLabel takes it by const reference. The table must treat both
  // as operations that take a string.
  void setLabel(std::string text) { label = std::move(text); }
  void copyLabel(const std::string& text) { label = text + "!"; }

  void onFrame() { ++frames; }
  void onTriggerEnter(Collider) { ++triggers; }

  // The order of these calls is the order of the entries in the class's tables. Tests rely on it
  // by index, such as fields[8] for "markers" and statics[0] for "total", and they expect exactly
  // nine fields, so an added field changes those expectations.
  static void describe(ClassTable<gauge>& t) {
    t.field("speed", &gauge::speed)
        .field("level", &gauge::level)
        .field("shown", &gauge::shown)
        .field("label", &gauge::label)
        .field("offset", &gauge::offset)
        .field("curve", &gauge::curve)
        .field("grip", &gauge::grip)
        .field("target", &gauge::target)
        .field("markers", &gauge::markers);
    t.operation("go", &gauge::go)
        .operation("bump", &gauge::bump)
        .operation("setLabel", &gauge::setLabel)
        .operation("copyLabel", &gauge::copyLabel);
    // The last argument is the value a reset puts back, and it is given apart from the variable's
    // own initializer.
    t.staticField("total", &gauge::total, 0).staticField("name", &gauge::name, "none");
    t.staticField("counter", &sharedCounter, 1);
  }

  static int total;
  static std::string name;
  // This and triggers are left out of describe(), so no scene data reaches them. They only count
  // how often the moment members ran.
  int frames = 0;
  int triggers = 0;
};
int gauge::total = 0;
std::string gauge::name = "none";

/// No moments, and not copyable.
class plainmark : public SceneScript {
 public:
  int value = 0;
  // A unique_ptr member deletes the implicit copy constructor. That is what leaves the class
  // without a clone function while it can still be created.
  std::unique_ptr<int> owned;
  static void describe(ClassTable<plainmark>& t) {
    t.field("value", &plainmark::value);
    t.staticField("counter", &sharedCounter, 2);
  }
};

/// A class whose fields are named once, one of them declared in its base, beside a key that
/// differs from its member's name.
class dialbase : public SceneScript {
 public:
  // Declared here and not in dial, so that dial's table has to reach a member it inherits.
  float reach = 1;  // m
};
class dial : public dialbase {
 public:
  int notches = 3;
  static int made;
  static void describe(ClassTable<dial>& t) {
    // atLeast(1) accepts 1 itself, while above(0, "m") refuses 0 and puts the unit in its message.
    // "turns" is a second key for the notches member and is given no limits of its own.
    t.field(JR_MEMBER(notches), FieldLimits::atLeast(1))
        .field(JR_MEMBER(reach), FieldLimits::above(0, "m"))
        .field("turns", &dial::notches);
    // The reset value 4 differs from the initial 0, so a reset can be told from a variable that
    // was never touched.
    t.staticField(JR_MEMBER(made), 4);
  }
};
int dial::made = 0;

class ScriptRegistryTest : public ::testing::Test {
 protected:
  // gauge goes in before plainmark. The order of classes() and the order of the static resets both
  // follow from this.
  ScriptRegistryTest()
      : gaugeInfo(registry.add<gauge>("gauge")), plainInfo(registry.add<plainmark>("plainmark")) {}

  /// Reads one field of a script from JSON text.
  void set(SceneScript& script, const char* field, const char* json) {
    // Fields are looked up in gauge's table only, so the script passed in must be a gauge. The
    // ASSERT leaves just this helper, not the test that called it.
    const FieldInfo* info = gaugeInfo.field(field);
    ASSERT_NE(info, nullptr) << field;
    info->read(script, Json::parse(json), reader);
  }
  std::unique_ptr<gauge> newGauge() {
    // create() hands over a pointer to the base class. Ownership is released and taken up again at
    // once under the real type, and the downcast holds because gauge's own table made the object.
    return std::unique_ptr<gauge>(static_cast<gauge*>(gaugeInfo.create().release()));
  }

  // Must stay declared before the two references: members are initialized in declaration order,
  // and both references come from calls on this registry.
  ScriptRegistry registry;
  const ScriptClassInfo& gaugeInfo;
  const ScriptClassInfo& plainInfo;
  RecordingFieldReader reader;
};

TEST_F(ScriptRegistryTest, FindsClassesByNameInRegistrationOrder) {
  EXPECT_EQ(registry.find("gauge"), &gaugeInfo);
  EXPECT_EQ(registry.find("plainmark"), &plainInfo);
  // Names are compared with case, and an unknown or empty name gives null instead of an error.
  EXPECT_EQ(registry.find("Gauge"), nullptr);
  EXPECT_EQ(registry.find(""), nullptr);
  ASSERT_EQ(registry.classes().size(), 2u);
  EXPECT_EQ(registry.classes()[0]->name, "gauge");
  // The lookup by type and the lookup by name end at the same table object, compared here by
  // address.
  EXPECT_EQ(&ScriptClass<gauge>::info(), &gaugeInfo);
}

TEST_F(ScriptRegistryTest, AddingAClassAgainGivesTheSameTable) {
  EXPECT_EQ(&registry.add<gauge>("gauge"), &gaugeInfo);
  EXPECT_EQ(registry.classes().size(), 2u);
  // Running describe() a second time on the same table would have left 18 entries.
  EXPECT_EQ(gaugeInfo.fields.size(), 9u);  // described once
}

TEST_F(ScriptRegistryTest, ANameTakenByAnotherClassIsAnErrorNamingBoth) {
  try {
    // add() has to throw here. If it returns, the next line records the failure, since no catch
    // block would run.
    registry.add<plainmark>("gauge");
    ADD_FAILURE() << "a second class under \"gauge\" was accepted";
  } catch (const std::invalid_argument& e) {
    const std::string message = e.what();
    // The message is checked in pieces because both test classes live in an unnamed namespace, and
    // compilers spell that part of a type name differently.
    EXPECT_NE(message.find("\"gauge\" is taken by jr::"), std::string::npos) << message;
    EXPECT_NE(message.find("gauge;"), std::string::npos) << message;
    EXPECT_NE(message.find("plainmark cannot be registered"), std::string::npos) << message;
  }
  EXPECT_EQ(registry.find("gauge"), &gaugeInfo) << "the first class keeps its name";
  EXPECT_EQ(registry.classes().size(), 2u);
}

TEST_F(ScriptRegistryTest, GlobalRegistryIsOneInstance) {
  EXPECT_EQ(&ScriptRegistry::global(), &ScriptRegistry::global());
}

TEST_F(ScriptRegistryTest, FieldsAndOperationsAreFoundByExactName) {
  std::vector<std::string> names;
  for (const FieldInfo& f : gaugeInfo.fields) names.push_back(f.name);
  EXPECT_THAT(names, ::testing::ElementsAre("speed", "level", "shown", "label", "offset", "curve",
                                            "grip", "target", "markers"));
  // field() returns a pointer into the table's own vector, not a copy of the entry.
  EXPECT_EQ(gaugeInfo.field("markers"), &gaugeInfo.fields[8]);
  EXPECT_EQ(gaugeInfo.field("Speed"), nullptr);
  // A prefix of a key is no match.
  EXPECT_EQ(gaugeInfo.field("spee"), nullptr);
  ASSERT_NE(gaugeInfo.operation("setLabel"), nullptr);
  EXPECT_EQ(gaugeInfo.operation("setlabel"), nullptr);
  EXPECT_EQ(gaugeInfo.operation("speed"), nullptr);  // fields are no operations
}

TEST_F(ScriptRegistryTest, FieldsReadFromSceneDataAndWriteBack) {
  auto g = newGauge();
  set(*g, "speed", "4");
  set(*g, "level", "7");
  set(*g, "shown", "true");
  set(*g, "label", "\"boost\"");
  set(*g, "offset", "[0, 1, -2]");
  set(*g, "curve", "[[0, 0], [1000, 300], [6000, 50]]");
  set(*g, "grip", R"({"stiffness": 0.5})");
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(reader.failures.empty()) << reader.failures.front();
  EXPECT_EQ(g->speed, 4);
  EXPECT_EQ(g->level, 7);
  EXPECT_TRUE(g->shown);
  EXPECT_EQ(g->label, "boost");
  EXPECT_EQ(g->offset, (Vec3{0, 1, -2}));
  ASSERT_EQ(g->curve.keyCount(), 3);
  // 1000 is one of the keys given above, so the curve must pass through its value of 300 whatever
  // its shape between keys.
  EXPECT_NEAR(g->curve.evaluate(1000), 300, 1e-3f);
  EXPECT_EQ(g->grip.stiffness, 0.5f);
  // No reader is passed for writing, as these values hold no references that would have to be
  // turned into paths.
  EXPECT_EQ(gaugeInfo.field("speed")->write(*g, nullptr), Json(4.0f));
  EXPECT_EQ(gaugeInfo.field("label")->write(*g, nullptr), Json("boost"));
  EXPECT_EQ(gaugeInfo.field("offset")->write(*g, nullptr), Json::parse("[0, 1, -2]"));
}

TEST_F(ScriptRegistryTest, BadFieldDataReachesTheReaderAndKeepsTheFieldsValue) {
  auto g = newGauge();
  set(*g, "level", "\"high\"");
  set(*g, "markers", "\"/A\"");
  // The messages carry no key in front because the fields are read directly, with an empty key
  // path, and report() adds the path only when there is one.
  EXPECT_THAT(reader.failures, ::testing::ElementsAre("expected an integer, found string",
                                                      "expected an array, found string"));
  EXPECT_EQ(g->level, 2) << "the class's default stays";
  EXPECT_TRUE(g->markers.empty());
}

TEST_F(ScriptRegistryTest, HandleListsResolveEveryPathAndOnlyReferenceFieldsRemap) {
  reader.addObject("/A", RecordingFieldReader::fakeRef(1));
  reader.addObject("/B", RecordingFieldReader::fakeRef(2));
  reader.addObject("/CopyA", RecordingFieldReader::fakeRef(3));
  auto g = newGauge();
  set(*g, "markers", R"(["/A", null, "/B"])");
  set(*g, "target", R"("/B")");
  EXPECT_TRUE(reader.failures.empty());
  // The null entry keeps its place as an empty handle, so the list has three entries and not two.
  ASSERT_EQ(g->markers.size(), 3u);
  EXPECT_EQ(g->markers[0].ref(), RecordingFieldReader::fakeRef(1));
  EXPECT_FALSE(g->markers[1]);
  // Writing needs the reader here: its pathOf() turns each reference back into the path it was
  // added under, and the empty handle becomes null again.
  EXPECT_EQ(gaugeInfo.field("markers")->write(*g, &reader), Json::parse(R"(["/A", null, "/B"])"));

  // remap is null for fields that hold no references, so a caller has to test it before calling.
  EXPECT_EQ(gaugeInfo.field("speed")->remap, nullptr);
  EXPECT_EQ(gaugeInfo.field("curve")->remap, nullptr);
  ASSERT_NE(gaugeInfo.field("markers")->remap, nullptr);
  ASSERT_NE(gaugeInfo.field("target")->remap, nullptr);
  // Maps /A to /CopyA and returns every other reference as it came. /B therefore has to survive
  // the remapping unchanged, both in the list and in the single handle.
  RefMap toCopy = [](ObjectRef r) {
    return r == RecordingFieldReader::fakeRef(1) ? RecordingFieldReader::fakeRef(3) : r;
  };
  gaugeInfo.field("markers")->remap(*g, toCopy);
  gaugeInfo.field("target")->remap(*g, toCopy);
  EXPECT_EQ(g->markers[0].ref(), RecordingFieldReader::fakeRef(3));
  EXPECT_FALSE(g->markers[1]);  // an empty entry stays empty
  EXPECT_EQ(g->markers[2].ref(), RecordingFieldReader::fakeRef(2));
  EXPECT_EQ(g->target.ref(), RecordingFieldReader::fakeRef(2));
}

TEST_F(ScriptRegistryTest, OperationsCallWithOrWithoutAString) {
  auto g = newGauge();
  const OperationInfo* go = gaugeInfo.operation("go");
  const OperationInfo* bump = gaugeInfo.operation("bump");
  const OperationInfo* setLabel = gaugeInfo.operation("setLabel");
  const OperationInfo* copyLabel = gaugeInfo.operation("copyLabel");
  ASSERT_TRUE(go && bump && setLabel && copyLabel);
  EXPECT_FALSE(go->takesString);
  EXPECT_FALSE(bump->takesString);
  EXPECT_TRUE(setLabel->takesString);
  EXPECT_TRUE(copyLabel->takesString);
  // An operation that takes no string can still be handed one, and the call goes through.
  go->call(*g, "ignored");
  bump->call(*g, {});
  // The default 2, plus 1 from go() and 10 from bump().
  EXPECT_EQ(g->level, 13);
  setLabel->call(*g, "level 3");
  EXPECT_EQ(g->label, "level 3");
  // An empty string is still passed on as an argument: "" followed by "!" gives "!".
  copyLabel->call(*g, "");
  EXPECT_EQ(g->label, "!");
}

TEST_F(ScriptRegistryTest, StaticsResetToTheirValuesInRegistrationOrder) {
  // Statics outlive the fixture, so the test first sets each one to a value that differs from its
  // reset value.
  gauge::total = 99;
  gauge::name = "old game";
  sharedCounter = 50;
  registry.resetStatics();
  EXPECT_EQ(gauge::total, 0);
  EXPECT_EQ(gauge::name, "none");
  EXPECT_EQ(sharedCounter, 2);  // plainmark registered after gauge, so its reset is last
  ASSERT_EQ(gaugeInfo.statics.size(), 3u);
  EXPECT_EQ(gaugeInfo.statics[0].name, "total");
  gauge::total = 5;
  // write() gives the variable's present value, 5, not the 0 registered for its reset.
  EXPECT_EQ(gaugeInfo.statics[0].write(), Json(5));
  EXPECT_EQ(gaugeInfo.statics[1].write(), Json("none"));
}

TEST_F(ScriptRegistryTest, AFieldNamedOnceHasItsMembersNameAsItsKeyAndKeepsItsLimits) {
  // Each test has a registry of its own, so adding dial here does not change the class count other
  // tests expect.
  const ScriptClassInfo& info = registry.add<dial>("dial");
  std::vector<std::string> keys;
  for (const auto& f : info.fields) keys.push_back(f.name);
  EXPECT_THAT(keys, testing::ElementsAre("notches", "reach", "turns"));
  ASSERT_EQ(info.statics.size(), 1u);
  EXPECT_EQ(info.statics[0].name, "made");
  dial::made = 9;
  registry.resetStatics();
  EXPECT_EQ(dial::made, 4);

  auto script = info.create();
  auto& d = static_cast<dial&>(*script);
  info.field("reach")->read(d, Json(2.5), reader);
  // "turns" and "notches" share one member, so reading 7 under the first key shows up in notches
  // below.
  info.field("turns")->read(d, Json(7), reader);
  EXPECT_EQ(d.reach, 2.5f) << "a member of the base, set through the class's table";
  EXPECT_EQ(d.notches, 7);
  EXPECT_TRUE(reader.failures.empty());
  // Both zeros break a limit: 0 is less than 1, and 0 is not above 0. Each is reported, and the 7
  // and 2.5 read before stay in place.
  info.field("notches")->read(d, Json(0), reader);
  info.field("reach")->read(d, Json(0), reader);
  EXPECT_THAT(reader.failures, testing::ElementsAre(testing::HasSubstr("at least 1"),
                                                    testing::HasSubstr("above 0 (m)")));
  EXPECT_EQ(d.notches, 7);
  EXPECT_EQ(d.reach, 2.5f);
}

TEST_F(ScriptRegistryTest, OnlyTheMomentsAClassDeclaresAreSet) {
  ASSERT_NE(gaugeInfo.moment(Moment::Frame), nullptr);
  ASSERT_NE(gaugeInfo.handler<Moment::TriggerEnter>(), nullptr);
  // Goes through every moment, so one that is set without a matching member fails as surely as one
  // that is missing.
  for (size_t m = 0; m < kMomentCount; ++m) {
    const Moment moment = static_cast<Moment>(m);
    EXPECT_EQ(gaugeInfo.has(moment), moment == Moment::Frame || moment == Moment::TriggerEnter)
        << momentName(moment);
    EXPECT_FALSE(plainInfo.has(moment)) << momentName(moment);
  }
  // Moments that carry an argument are fetched through the typed handler(), which gives null when
  // the class does not declare the member.
  EXPECT_EQ(gaugeInfo.handler<Moment::Contact>(), nullptr);
  EXPECT_EQ(gaugeInfo.handler<Moment::PointerReleased>(), nullptr);

  auto g = newGauge();
  gaugeInfo.moment(Moment::Frame)(*g);
  gaugeInfo.moment(Moment::Frame)(*g);
  gaugeInfo.handler<Moment::TriggerEnter>()(*g, Collider{});
  EXPECT_EQ(g->frames, 2);
  EXPECT_EQ(g->triggers, 1);
}

/// Declares every moment and notes the name of each member called.
class everymoment : public SceneScript {
 public:
  // Views are enough here, since they point at string literals, which live as long as the program.
  std::vector<std::string_view> calls;
  void onCreate() { calls.push_back("onCreate"); }
  void beforeFirstFrame() { calls.push_back("beforeFirstFrame"); }
  void onFrame() { calls.push_back("onFrame"); }
  void onPhysicsStep() { calls.push_back("onPhysicsStep"); }
  void afterFrame() { calls.push_back("afterFrame"); }
  void onGuiPass() { calls.push_back("onGuiPass"); }
  void onEnabled() { calls.push_back("onEnabled"); }
  void onDisabled() { calls.push_back("onDisabled"); }
  void onDestroy() { calls.push_back("onDestroy"); }
  void beforeDraw() { calls.push_back("beforeDraw"); }
  void onContact(const ContactReport&) { calls.push_back("onContact"); }
  void onTriggerEnter(Collider) { calls.push_back("onTriggerEnter"); }
  void onPointerDown(const PointerEvent&) { calls.push_back("onPointerDown"); }
  void onPointerUp(const PointerEvent&) { calls.push_back("onPointerUp"); }
  void onPointerDrag(const PointerEvent&) { calls.push_back("onPointerDrag"); }
  void onPointerReleased(const PointerEvent&) { calls.push_back("onPointerReleased"); }
  // The table stays empty and every moment is still found, so moments come from the declared
  // members and not from describe().
  static void describe(ClassTable<everymoment>&) {}
};

TEST_F(ScriptRegistryTest, EachMomentCallsTheMemberOfItsName) {
  const ScriptClassInfo& info = registry.add<everymoment>("everymoment");
  everymoment script;
  std::vector<std::string_view> expected;
  for (size_t m = 0; m < kMomentCount; ++m) {
    const Moment moment = static_cast<Moment>(m);
    ASSERT_TRUE(info.has(moment)) << momentName(moment);
    // Moments with an argument cannot be called this way and follow after the loop through their
    // typed handlers. The final comparison therefore holds only while those moments come last in
    // the enum, in the order they are called below.
    if (kMomentTakesNothing[m]) info.moment(moment)(script);
    expected.push_back(momentName(moment));
  }
  info.handler<Moment::Contact>()(script, ContactReport{});
  info.handler<Moment::TriggerEnter>()(script, Collider{});
  info.handler<Moment::PointerDown>()(script, PointerEvent{});
  info.handler<Moment::PointerUp>()(script, PointerEvent{});
  info.handler<Moment::PointerDrag>()(script, PointerEvent{});
  info.handler<Moment::PointerReleased>()(script, PointerEvent{});
  EXPECT_EQ(script.calls, expected);
}

TEST(MomentTableTest, ListedMomentsEachHaveOneListAndTheRestNone) {
  std::vector<Moment> listed;
  for (size_t m = 0; m < kMomentCount; ++m) {
    // An index into kListedMoments, or a negative number for a moment that has no list. The check
    // below follows the index back and must arrive at the same moment.
    const int list = kMomentList[m];
    EXPECT_EQ(list >= 0, kMomentListed[m]) << kMomentNames[m];
    if (list < 0) continue;
    EXPECT_EQ(kListedMoments[static_cast<size_t>(list)], static_cast<Moment>(m));
    listed.push_back(static_cast<Moment>(m));
  }
  // The engine walks these every frame; the others it calls when they happen to one script.
  EXPECT_THAT(listed,
              ::testing::UnorderedElementsAre(Moment::PhysicsStep, Moment::Frame,
                                              Moment::AfterFrame, Moment::BeforeDraw, Moment::Gui));
  // Together with the checks above, this rules out an extra entry in the list count that no moment
  // points to.
  EXPECT_EQ(static_cast<size_t>(kListedMomentCount), listed.size());
}

TEST_F(ScriptRegistryTest, CopyableClassesCloneTheirFields) {
  auto g = newGauge();
  g->speed = 9;
  g->label = "copied";
  ASSERT_NE(gaugeInfo.clone, nullptr);
  std::unique_ptr<SceneScript> copy = gaugeInfo.clone(*g);
  // The clone comes back under the base type. The copy variable keeps ownership, and c only looks
  // into it.
  auto* c = static_cast<gauge*>(copy.get());
  EXPECT_EQ(c->speed, 9);
  EXPECT_EQ(c->label, "copied");
  EXPECT_TRUE(c->enabled());
  // plainmark cannot be copied, so its clone is null and callers must check before using it. Its
  // create is still set.
  EXPECT_EQ(plainInfo.clone, nullptr);
  EXPECT_NE(plainInfo.create, nullptr);
}

}  // namespace
}  // namespace jr
