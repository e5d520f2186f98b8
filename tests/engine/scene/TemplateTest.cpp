// Template copies: names, poses, references inside the template pointed at the copy, field
// overrides in scene files, and independence of copies.
#include <gtest/gtest.h>

#include "tests/support/RecordingScripts.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Registers template text with a world, copies it through instantiate or through a scene file, and
// checks what each copy holds. The coin below serves the tests of copying: its scripts and button
// refer to other objects by relative path, with "." for the object itself, "Shine" for the child
// and ".." for the parent, so that each copy can be checked for pointing at its own objects. Later
// tests add their own templates for rectangles and for errors. Template faults surface in
// findTemplate, which gives a false handle and logs the reason.
constexpr const char* kCoin = R"({"name": "Coin", "position": [0, 1, 0], "text": {"text": "gold"},
    "scripts": [{"class": "FieldHolder", "fields": {"count": 3, "other": "Shine", "list": [".", "Shine"]}},
                {"class": "Recorder", "fields": {"label": "coin"}}],
    "children": [{"name": "Shine", "position": [0, 0.5, 0],
                  "button": {"onClick": [{"target": "..", "script": "FieldHolder", "operation": "bump"}]}}]})";

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the coin's scripts are looked up by class name when the template is
    // loaded.
    registerTestScripts();
    journal().clear();
    world = worldWithScene(R"({"objects": [{"name": "Ground"}]})");
    world->addTemplateSource("Coin", kCoin);
  }
  std::unique_ptr<EngineWorld> world;
};

TEST_F(TemplateTest, CopyIsNamedAfterItsTemplateAndPointsAtItsOwnObjects) {
  ObjectTemplate coin = world->findTemplate("Coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin.name(), "Coin");
  // The coin has a Recorder, so loading the template would leave entries here if its scripts ran.
  EXPECT_TRUE(journal().empty()) << "a template's own scripts never run";
  SceneObject copy = world->instantiate(coin);
  EXPECT_EQ(copy.name(), "Coin(Clone)");
  // Without a pose argument the copy takes the template's own position.
  EXPECT_EQ(copy.pose().position(), (Vec3{0, 1, 0}));
  SceneObject shine = copy.findChild("Shine");
  ASSERT_TRUE(shine);
  // The child's 0.5 is added to the coin's height of 1.
  EXPECT_EQ(shine.pose().position(), (Vec3{0, 1.5f, 0}));
  auto* holder = copy.script<FieldHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->count, 3);
  EXPECT_EQ(holder->other, shine);
  ASSERT_EQ(holder->list.size(), 2u);
  EXPECT_EQ(holder->list[0], copy);
  EXPECT_EQ(holder->list[1], shine);
  // No frame has run, so both callbacks happen inside instantiate.
  EXPECT_EQ(journalOf("coin"), (std::vector<std::string>{"onCreate", "onEnabled"}));
  EXPECT_EQ(world->find("Coin(Clone)"), copy);
}

TEST_F(TemplateTest, CopiesAreIndependentOfEachOther) {
  ObjectTemplate coin = world->findTemplate("Coin");
  // A given pose replaces the template's and is not added to it: the height of 1 is gone and the
  // position is exactly (5, 0, 0). The yaw of 90 degrees turns forward from z to x, which is
  // checked below.
  SceneObject a = world->instantiate(coin, {5, 0, 0}, Quat::fromEuler(0, 90, 0));
  SceneObject b = world->instantiate(coin);
  // Both copies exist before this change, so text or fields shared between them would show up in
  // b.
  a.text()->text = "silver";
  a.script<FieldHolder>()->count = 10;
  EXPECT_EQ(b.text()->text, "gold");
  EXPECT_EQ(b.script<FieldHolder>()->count, 3);
  EXPECT_EQ(a.pose().position(), (Vec3{5, 0, 0}));
  EXPECT_NEAR(a.pose().forward().x, 1, 1e-5);
  EXPECT_EQ(world->findAll("Coin(Clone)").size(), 2u);
}

TEST_F(TemplateTest, ButtonInACopyCallsTheCopysScript) {
  ObjectTemplate coin = world->findTemplate("Coin");
  SceneObject a = world->instantiate(coin);
  SceneObject b = world->instantiate(coin);
  // The button's target ".." leads from Shine to the coin above it. Only b goes from 3 to 4, and
  // no frame is needed for the call to arrive.
  world->click(b.findChild("Shine"));
  EXPECT_EQ(a.script<FieldHolder>()->count, 3);
  EXPECT_EQ(b.script<FieldHolder>()->count, 4);
}

TEST_F(TemplateTest, SceneFileCopiesTakeOverridesOfNamePoseAndFields) {
  // Overrides are grouped by script class and then by field. Fields not listed keep the template's
  // value, so "other" still leads to the copy's Shine. The copy takes the name "Gold" without a
  // suffix, which is what lets "/Gold/Shine" reach into it from another object.
  world->addSceneSource("shop", R"({"objects": [
      {"template": "Coin", "name": "Gold", "position": [1, 2, 3],
       "fields": {"FieldHolder": {"count": 9, "word": "shiny"}}},
      {"name": "Spawner", "scripts": [{"class": "FieldHolder", "fields": {"spawn": "Coin", "other": "/Gold/Shine"}}]}]})");
  ASSERT_TRUE(world->startScene("shop")) << world->lastLoadError();
  SceneObject gold = world->find("Gold");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold.pose().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(gold.script<FieldHolder>()->count, 9);
  EXPECT_EQ(gold.script<FieldHolder>()->word, "shiny");
  EXPECT_EQ(gold.script<FieldHolder>()->other, gold.findChild("Shine"));
  auto* spawner = world->find("Spawner").script<FieldHolder>();
  EXPECT_EQ(spawner->spawn, world->findTemplate("Coin"));
  EXPECT_EQ(spawner->other, gold.findChild("Shine"));
}

TEST_F(TemplateTest, SceneFileCopiesMoveTheirRectangleKeyByKeyAndCopyScrollAndCanvas) {
  // The rectangle sets three keys and leaves anchoredPosition out, so the override below adds to
  // it without replacing a value.
  world->addTemplateSource("Button", R"({"name": "Button", "canvas": {"match": 1},
      "scroll": {"step": 20},
      "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [300, 70]}})");
  world->addSceneSource("menu", R"({"objects": [
      {"template": "Button", "name": "Moved", "rect": {"anchoredPosition": [0, 120]}},
      {"template": "Button", "name": "Kept"}]})");
  ASSERT_TRUE(world->startScene("menu")) << world->lastLoadError();
  // Refers to state held by the world, so it is read before the next scene is started.
  const UiRectState& moved = *world->find("Moved").rect().state();
  EXPECT_EQ(moved.anchoredPosition, (Vec2{0, 120}));
  EXPECT_EQ(moved.sizeDelta, (Vec2{300, 70})) << "the template's other keys stay";
  EXPECT_EQ(moved.anchorMin, (Vec2{0.5f, 0}));
  // The copy without an override stays at zero, so moving the first one did not alter the
  // template.
  EXPECT_EQ(world->find("Kept").rect()->anchoredPosition, (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(world->find("Kept").canvas()->match, 1);
  EXPECT_FLOAT_EQ(world->find("Kept").scroll()->step, 20);

  world->addSceneSource("bad", R"({"objects": [
      {"template": "Button", "rect": {"anchoredPositon": [0, 1]}}]})");
  EXPECT_FALSE(world->startScene("bad"));
  // The copy has no name of its own, so the error path uses the template's name.
  EXPECT_NE(world->lastLoadError().find("scene bad: /Button: rect.anchoredPositon: expected a key"),
            std::string::npos)
      << world->lastLoadError();
}

TEST_F(TemplateTest, UnknownTemplateIsAFalseHandleWithAWarning) {
  EXPECT_FALSE(world->findTemplate("Ghost"));
  EXPECT_TRUE(world->log().contains("unknown template \"Ghost\""));
  // A default-made handle refers to no template, and copying it gives a false object.
  EXPECT_FALSE(world->instantiate(ObjectTemplate()));
}

TEST_F(TemplateTest, BrokenTemplateReportsItsOwnError) {
  // The flag true is not accepted as a number. The error names the template first and then the
  // path inside it.
  world->addTemplateSource("Bad", R"({"name": "Bad", "scripts": [{"class": "FieldHolder",
      "fields": {"count": true}}]})");
  EXPECT_FALSE(world->findTemplate("Bad"));
  EXPECT_TRUE(world->log().contains("template Bad: /Bad: FieldHolder.count:"));
}

TEST_F(TemplateTest, TemplateThatContainsItselfIsAnError) {
  // Expanding this would never end, so the loader has to notice the repeated name while "Loop" is
  // still being loaded.
  world->addTemplateSource("Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
  EXPECT_FALSE(world->findTemplate("Loop"));
  EXPECT_TRUE(world->log().contains("contains itself"));
}

}  // namespace
}  // namespace jr::test
