// Every shipped scene as the window would show it: each interface element a script drives can
// be drawn, and each solid the player can run into is drawn too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/window/UiLayout.h"
#include "core/JsonText.h"
#include "core/ScriptRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/store/ObjectRecord.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> shippedScenes() {
  std::ifstream in(fs::path(JETROAD_ASSETS_DIR) / "build.json");
  const Json build = Json::parse(in);
  std::vector<std::string> names;
  for (const Json& entry : build["scenes"])
    names.push_back(entry.is_string() ? entry.get<std::string>()
                                      : entry["name"].get<std::string>());
  return names;
}

std::vector<std::string> shippedTemplates() {
  std::vector<std::string> names;
  for (const auto& file : fs::directory_iterator(fs::path(JETROAD_ASSETS_DIR) / "templates"))
    if (file.path().extension() == ".json") names.push_back(file.path().stem().string());
  return names;
}

/// The objects a script's fields point at, and its own object.
std::vector<SceneObject> reachedBy(SceneScript& script, SceneObject own) {
  std::vector<SceneObject> reached{own};
  for (const auto& field : script.scriptClass().fields)
    if (field.remap)
      field.remap(script, [&](ObjectRef ref) {
        reached.push_back(SceneObject(ref));
        return ref;
      });
  return reached;
}

bool hasBoxFace(SceneObject object) {
  const ObjectRecord* record = liveRecord(object.ref());
  if (!record) return false;
  for (const auto& collider : record->colliders)
    if (collider && collider->shape == ColliderComponent::Shape::Box) return true;
  return false;
}

/// Why the window cannot draw this image or text at a screen of `screen` pixels, or "".
std::string whyNotDrawn(SceneObject element, Vec2 screen) {
  std::vector<SceneObject> chain;  // the element and the rectangles above it, outermost last
  for (SceneObject at = element; at; at = at.parent())
    if (at.rect() || at == element) chain.push_back(at);
  if (!element.rect()) {
    if (chain.size() > 1) return "no screen rectangle, under the rectangle of " + chain[1].path();
    // An element in the world is a panel: it shows on its own face or its button's.
    if (hasBoxFace(element) || (element.parent() && hasBoxFace(element.parent()))) return "";
    return "no screen rectangle, and no face in the world to show on";
  }
  ScreenRect placed{0, 0, screen.x, screen.y};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    placed = placeInParent(*it->rect().operator->(), placed);
    if (placed.width < 1 || placed.height < 1)
      return "a rectangle of " + std::to_string(placed.width) + " x " +
             std::to_string(placed.height) + " pixels at " + it->path();
  }
  return "";
}

/// Checks every image and text that the scripts of `world` reach.
void expectDrivenElementsDrawable(EngineWorld& world, const std::string& where) {
  for (SceneObject object : world.allObjects())
    for (int i = 0; i < object.scriptCount(); ++i) {
      SceneScript* script = object.scriptAt(i);
      for (SceneObject element : reachedBy(*script, object)) {
        if (!element || (!element.text() && !element.image())) continue;
        for (Vec2 screen : {Vec2{640, 480}, Vec2{1920, 1080}}) {
          const std::string why = whyNotDrawn(element, screen);
          EXPECT_EQ(why, "") << where << ": " << element.path() << ", driven by "
                             << script->scriptClass().name << " on " << object.path() << ", at "
                             << screen.x << " x " << screen.y;
        }
      }
    }
}

TEST(ShippedScenesDrawTest, EveryElementAScriptDrivesHasSomewhereToBeDrawn) {
  for (const std::string& name : shippedScenes()) {
    SCOPED_TRACE("scene " + name);
    auto world = worldAtGameScene(name);
    expectDrivenElementsDrawable(*world, "scene " + name);
  }
  // Screens that scripts copy in later: each on its own.
  for (const std::string& name : shippedTemplates()) {
    SCOPED_TRACE("template " + name);
    auto world = worldWithScene(R"({"objects": []})", [] {
      WorldOptions options = quietOptions();
      options.assetsDir = JETROAD_ASSETS_DIR;
      return options;
    }());
    ObjectTemplate shape = world->findTemplate(name);
    ASSERT_TRUE(shape);
    world->instantiate(shape);
    expectDrivenElementsDrawable(*world, "template " + name);
  }
}

TEST(ShippedScenesDrawTest, EverySolidInAShippedSceneIsDrawn) {
  // A trigger is meant to be unseen; a solid nobody can see is a wall out of nowhere.
  for (const std::string& name : shippedScenes()) {
    SCOPED_TRACE("scene " + name);
    auto world = worldAtGameScene(name);
    for (SceneObject object : world->allObjects()) {
      bool solid = false;
      for (int i = 0; i < object.colliderCount(); ++i) solid |= !object.collider(i).isTrigger();
      if (!solid || object.image() || object.text()) continue;  // a button's face is drawn
      bool drawn = false;
      std::vector<SceneObject> below{object};
      while (!below.empty() && !drawn) {
        SceneObject at = below.back();
        below.pop_back();
        if (Drawable d = at.drawable(); d && d->shape != MeshShape::None) drawn = true;
        for (int c = 0; c < at.childCount(); ++c) below.push_back(at.child(c));
      }
      EXPECT_TRUE(drawn) << "scene " << name << ": " << object.path()
                         << " collides but nothing of it is drawn";
    }
  }
}

}  // namespace
}  // namespace jr::test
