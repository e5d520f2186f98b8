// Every shipped screen laid out at 640 × 480, 1280 × 720 and 1920 × 1080, one page at a time:
// no two texts or buttons overlap unless one holds the other, nothing lies off the screen,
// every text's lines fit its rectangle (or it scrolls), and every button's label is centred.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "app/GameScripts.h"
#include "app/window/TextMetrics.h"
#include "app/window/UiLayout.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "flow/MissionLevels.h"
#include "tests/support/TestSupport.h"

namespace jr {
namespace {

// Lays out each page of the shipped scenes without drawing it and reports what a player would find
// misplaced. expectPagesFit() loads a fresh world for each screen size and page, lets the page
// bring itself up, runs a frame and builds the layout; problemsOf() then returns one line for each
// fault, which becomes a test failure. The helpers before it work on the layout's flat list of
// nodes, where a parent is an index into the same list and later nodes lie over earlier ones.
constexpr Vec2 kScreens[] = {{640, 480}, {1280, 720}, {1920, 1080}};
constexpr float kSlack = 0.5f;  // pixels of rounding

// Climbs from the parent of `below` until the index turns negative, so a node does not count as
// its own ancestor.
bool isAncestor(const std::vector<UiNode>& nodes, int above, int below) {
  for (int at = nodes[below].parent; at >= 0; at = nodes[at].parent)
    if (at == above) return true;
  return false;
}

// Nested nodes are meant to share space, as a label does with its button, so the overlap check
// passes over such pairs.
bool related(const std::vector<UiNode>& nodes, int a, int b) {
  return isAncestor(nodes, a, b) || isAncestor(nodes, b, a);
}

bool covers(const ScreenRect& outer, const ScreenRect& inner) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
  const ScreenRect both = intersection(a, b);
  return both.width > kSlack && both.height > kSlack;
}

std::string describe(const ScreenRect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
  return out.str();
}

bool hasText(const SceneObject& object) {
  UiText text = object.text();
  return text && text->enabled && !text->text.empty();
}

/// Inside a scroll area: its content may run past the area, which cuts and scrolls it.
bool scrolls(const std::vector<UiNode>& nodes, int i) {
  // The climb starts at the node itself, so a node with its own scroll area counts too.
  for (int at = i; at >= 0; at = nodes[at].parent)
    if (nodes[at].scrollArea >= 0) return true;
  return false;
}

/// What a player sees of a node: its rectangle within its scroll areas, unless a later panel
/// that is not its own hides all of it: an opaque one, or the dim backdrop of a window, which
/// also takes the presses meant for what lies behind it.
bool shownPart(const std::vector<UiNode>& nodes, int i, ScreenRect& part) {
  part = nodes[i].clipped ? intersection(nodes[i].rect, nodes[i].clip) : nodes[i].rect;
  // Nothing is left of a node scrolled wholly out of its area, so it takes no part in the checks.
  if (part.width <= 0 || part.height <= 0) return false;
  for (size_t k = i + 1; k < nodes.size(); ++k) {
    // A node's own descendants are part of it and cannot hide it.
    if (isAncestor(nodes, i, static_cast<int>(k))) continue;
    const UiImage image = nodes[k].object.image();
    // One panel must cover the whole part by itself; two that each cover half leave the node on
    // show. An alpha of 0.5 is already enough to hide it.
    if (image && image->enabled && image->color.a >= 0.5f && covers(nodes[k].rect, part))
      return false;
  }
  return true;
}

/// The on-screen controls and hints a vehicle carries are laid out, and checked, with the
/// vehicle itself (its own window tests); here they are left out.
bool onAVehicle(const std::string& path) {
  // rfind from position 0 matches only at the start of the path, so just what lies under a root
  // object of that name is left out.
  for (const char* vehicle : {"/Truck/", "/Helicopter/", "/FlyingCar/"})
    if (path.rfind(vehicle, 0) == 0) return true;
  return false;
}

/// The problems of the page on show, one line each.
std::vector<std::string> problemsOf(const UiLayout& layout, TextMetrics& metrics, Vec2 screen) {
  std::vector<std::string> problems;
  const std::vector<UiNode>& nodes = layout.nodes();
  struct Box {
    int node;
    ScreenRect rect;
  };
  // The nodes already checked, each with the part of it on show, for the later ones to be compared
  // with.
  std::vector<Box> boxes;
  for (size_t n = 0; n < nodes.size(); ++n) {
    const int i = static_cast<int>(n);
    const UiNode& node = nodes[i];
    const bool text = hasText(node.object), button = node.clickable;
    if ((!text && !button) || onAVehicle(node.object.path())) continue;
    ScreenRect part;
    if (!shownPart(nodes, i, part)) continue;
    const std::string path = node.object.path();
    // The whole rectangle is tested here, not the part on show, so a node that a scroll area or
    // the screen's edge cuts is not excused by the cut. Content that scrolls is exempt, as it may
    // run past its area.
    if (!scrolls(nodes, i) && !covers({0, 0, screen.x, screen.y}, node.rect))
      problems.push_back(path + " lies off the screen at " + describe(node.rect));
    // Only a text that is itself without a scroll area has to fit. It is wrapped at the width and
    // font size the layout gives it, and its block is then measured against the rectangle: 200 by
    // 60 pixels takes a block of 200.4 by 60.8, but not one 201 wide.
    if (text && node.scrollArea < 0) {
      const UiTextState& t = *node.object.text().state();
      const TextBlock& block =
          metrics.wrap(t.text, UiLayout::fontPixels(t, node.scale), UiLayout::wrapWidth(node));
      if (block.width > std::fabs(node.rect.width) + kSlack ||
          block.height() > std::fabs(node.rect.height) + 1)
        problems.push_back(path + ": its " + std::to_string(block.lines.size()) + " line(s) of " +
                           std::to_string(block.width) + " x " + std::to_string(block.height()) +
                           " pixels do not fit its " + describe(node.rect) +
                           " without a scroll area");
    }
    if (button) {
      // A button that carries text is its own label; otherwise its child named Label is looked at.
      // A button with neither, such as one with only a picture, passes.
      SceneObject label = text ? node.object : node.object.findChild("Label");
      if (label && hasText(label) &&
          (label.text()->alignX != TextAlignX::Center ||
           label.text()->alignY != TextAlignY::Middle))
        problems.push_back(label.path() + ": a button's label not centred");
    }
    // Each node meets only those kept before it, so a pair is reported once and no node is
    // compared with itself. The parts on show are compared, so what is clipped away cannot
    // overlap.
    for (const Box& other : boxes)
      if (!related(nodes, other.node, i) && overlap(other.rect, part))
        problems.push_back(path + " " + describe(part) + " overlaps " +
                           nodes[other.node].object.path() + " " + describe(other.rect));
    boxes.push_back({i, part});
  }
  return problems;
}

/// A page of a scene: how to bring it up from the scene as it loads.
struct Page {
  std::string name;
  std::function<void(EngineWorld&)> show;
};

// Keeps one text measurer and one layout for all the pages of a test, while load() gives each page
// a world of its own.
class ScreenLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGameScripts(ScriptRegistry::global());
    dir = test::scratchFolder("screen-layout");
    // A fatal failure in SetUp keeps the test body from running, so no page is judged with text
    // that cannot be measured.
    ASSERT_TRUE(metrics.ready()) << metrics.error();
    layout.setTextMetrics(&metrics);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::unique_ptr<EngineWorld> load(const std::string& scene, Vec2 screen,
                                    const std::function<void(Preferences&)>& prefs = {}) {
    WorldOptions options = test::quietOptions();
    options.assetsDir = JETROAD_ASSETS_DIR;
    options.preferencesFile = dir / "preferences.json";
    // Nothing saved by the world of one page may reach the next, or the scene could open on
    // another page.
    std::filesystem::remove(options.preferencesFile);
    options.screen.width = static_cast<int>(screen.x);
    options.screen.height = static_cast<int>(screen.y);
    auto world = std::make_unique<EngineWorld>(options);
    world->log().setSink({});
    // Sends analytics to this machine itself, so that loading the shipped scenes reports nothing
    // outside it.
    world->mutableSettings().set("analytics.endpoint", "http://127.0.0.1:9");
    // Preferences are set before the scene starts, so its scripts find them from their first
    // frame.
    if (prefs) prefs(world->preferences());
    // An ASSERT cannot be used in a function that returns a value, so a failed load is recorded
    // and the world is returned all the same.
    EXPECT_TRUE(world->startScene(scene)) << world->lastLoadError();
    world->runFrame();
    return world;
  }

  /// Every page of `scene` at every screen size; the problems found, each with its place.
  void expectPagesFit(const std::string& scene, const std::vector<Page>& pages,
                      const std::function<void(Preferences&)>& prefs = {}) {
    for (const Vec2 screen : kScreens)
      for (const Page& page : pages) {
        auto world = load(scene, screen, prefs);
        page.show(*world);
        // A frame runs between the change and the layout, so the scripts can respond to what the
        // page pressed or switched on.
        world->runFrame();
        layout.build(*world, screen);
        for (const std::string& problem : problemsOf(layout, metrics, screen))
          ADD_FAILURE() << scene << ", " << page.name << ", " << screen.x << " x " << screen.y
                        << ": " << problem;
      }
  }

  // A failed ASSERT here returns only from this helper: the failure is recorded, but the page goes
  // on to be laid out and checked.
  static void setActive(EngineWorld& world, const std::string& path, bool active) {
    SceneObject object = world.findByPath(path);
    ASSERT_TRUE(object) << path;
    object.setActive(active);
  }
  static void setText(EngineWorld& world, const std::string& path, const std::string& text) {
    SceneObject object = world.findByPath(path);
    ASSERT_TRUE(object && object.text()) << path;
    object.text()->text = text;
  }

  std::filesystem::path dir;
  // Declared before the layout, which holds a pointer to it, so that it is destroyed after the
  // layout.
  TextMetrics metrics;
  UiLayout layout;
};

TEST_F(ScreenLayoutTest, TheStartScenesPagesFitEveryScreen) {
  const auto form = [](EngineWorld& w) { w.click(w.findByPath("/Canvas/Agreement/Agree")); };
  const auto identityPanel = [form](const std::string& panel) {
    // The panel's name is captured by copy, because the string it is passed as is gone by the time
    // the page is shown.
    return [form, panel](EngineWorld& w) {
      form(w);
      setActive(w, "/SDK Root/CanvasVerified/Panel_Verified", false);
      setActive(w, "/SDK Root/CanvasVerified/" + panel, true);
    };
  };
  const auto curfew = identityPanel("Panel_Curfew");
  const auto tips = identityPanel("Panel_Tips");
  expectPagesFit(
      "start",
      {
          {"agreement", [](EngineWorld&) {}},
          {"identity form", form},
          {"identity form with its error",
           [form](EngineWorld& w) {
             form(w);
             w.click(w.findByPath("/SDK Root/CanvasVerified/Panel_Verified/BtnConfirm"));
           }},
          {"curfew",
           [curfew](EngineWorld& w) {
             curfew(w);
             setText(
                 w, "/SDK Root/CanvasVerified/Panel_Curfew/TextCurfew",
                 "由于您的账号已被纳入防沉迷系统，每日22：00至次日8：00，无法为您提供游戏服务。");
           }},
          {"play-time tips",
           [tips](EngineWorld& w) {
             tips(w);
             setText(w, "/SDK Root/CanvasVerified/Panel_Tips/TextTipsContent",
                     "您是未成年人，按照有关规定，您非法定节假日（含周六日）只能在线90分钟游戏。");
             setText(w, "/SDK Root/CanvasVerified/Panel_Tips/TextTipsLeftTime", "剩余时间：90分钟");
           }},
          {"loading",
           [form](EngineWorld& w) {
             form(w);
             setActive(w, "/SDK Root/CanvasVerified", false);
             setActive(w, "/SDK Root/Panel_Loading", true);
           }},
      });
  // The preferences apply to every page of a call, so this page, which the scene opens on by
  // itself once the value is set, has a call of its own.
  expectPagesFit("start", {{"health advice", [](EngineWorld&) {}}},
                 [](Preferences& p) { p.setInt("1001", 1); });
}

TEST_F(ScreenLayoutTest, TheMenusPagesFitEveryScreen) {
  expectPagesFit(
      "menu",
      {
          {"main screen", [](EngineWorld&) {}},
          {"level select",
           [](EngineWorld& w) {
             setActive(w, "/Canvas/MainScreen", false);
             setActive(w, "/Canvas/LevelScreen", true);
           }},
          {"privacy policy",
           [](EngineWorld& w) { w.click(w.findByPath("/Canvas/MainScreen/Privacy")); }},
          {"quit window", [](EngineWorld& w) { w.instantiate(w.findTemplate("PreCloseWindow")); }},
      });
  expectPagesFit("Loading", {{"loading", [](EngineWorld&) {}}});
}

/// The level's screens one at a time over its HUD: those it holds, and those its scripts copy.
std::vector<Page> levelPages() {
  const auto screen = [](const std::string& name) {
    return Page{name, [name](EngineWorld& w) {
                  if (SceneObject held = w.findByPath("/" + name)) {
                    held.setActive(true);
                    return;
                  }
                  ObjectTemplate shown = w.findTemplate(name);
                  ASSERT_TRUE(shown) << name;
                  w.instantiate(shown);
                }};
  };
  return {{"play", [](EngineWorld&) {}},
          {"in-game menu",
           [](EngineWorld& w) {
             // The menu is looked for at the root first, then under the HUD, so a level may keep
             // it in either place.
             SceneObject menu = w.findByPath("/InGameMenu");
             if (!menu) menu = w.findByPath("/Hud/InGameMenu");
             ASSERT_TRUE(menu);
             menu.setActive(true);
           }},
          screen("Win"),
          screen("Fail(1)"),
          screen("Fail(2)"),
          screen("CrashScreen"),
          screen("RefuelScreen"),
          screen("PreCloseWindow")};
}

// Takes the scene's name as its parameter, so each level is a test of its own and can be run or
// fail alone.
class LevelScreenLayoutTest : public ScreenLayoutTest,
                              public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelScreenLayoutTest, ItsHudAndScreensFitEveryScreen) {
  expectPagesFit(GetParam(), levelPages());
}

std::vector<std::string> levelNames() {
  std::vector<std::string> names;
  for (int level = 1; level <= kMissionLevelCount; ++level) names.push_back(std::to_string(level));
  names.push_back("explore");
  return names;
}

// The suffix makes names such as Scene1 and Sceneexplore; GoogleTest wants them unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Levels, LevelScreenLayoutTest, ::testing::ValuesIn(levelNames()),
                         [](const auto& info) { return "Scene" + info.param; });

}  // namespace
}  // namespace jr
