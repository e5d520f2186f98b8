// The game's own end and pause screens: each copies the one "Menu" and "Restart" buttons, and
// the HUD's menu button opens the in-game menu over a running level.
#include <gtest/gtest.h>

#include "flow/MenuControl.h"
#include "flow/tik.h"
#include "tests/flow/FlowWorld.h"

namespace jr::test {
namespace {

// Starts the game's own level 1 and runs one frame so that its scripts have started. The check is
// an EXPECT because GoogleTest's ASSERT macros return without a value and cannot be used in a
// function that returns one.
std::unique_ptr<EngineWorld> levelOne() {
  auto world = assetWorld();
  EXPECT_TRUE(world->startScene("1")) << world->lastLoadError();
  world->runFrame();
  return world;
}

TEST(ScreenTemplatesTest, EveryScreenCopiesTheSameMenuAndRestartButtons) {
  auto world = levelOne();
  for (const char* screen : {"Win", "Fail(1)", "Fail(2)", "InGameMenu"}) {
    SCOPED_TRACE(screen);
    // Returned as a handle that may be empty, hence the check before copying: a misspelt template
    // name fails here and not later on a child.
    ObjectTemplate source = world->findTemplate(screen);
    ASSERT_TRUE(source);
    SceneObject copy = world->instantiate(source);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.name(), std::string(screen) + "(Clone)");
    struct Button {
      const char* name;
      const char* word;
      const char* label;
    };
    for (const Button b :
         {Button{"Menu", "menu", "Menu"}, Button{"Restart", "restart", "Restart"}}) {
      SceneObject button = copy.findChild(b.name);
      ASSERT_TRUE(button) << b.name;
      ASSERT_NE(button.script<MenuControl>(), nullptr) << b.name;
      // The label and the command are separate values, so a button could show the right words and
      // still do the wrong thing; both are compared.
      EXPECT_EQ(button.script<MenuControl>()->screenName, b.word);
      EXPECT_EQ(button.findChild("Label").text()->text, b.label);
    }
    // The copy is removed, and a frame run, before the next screen is copied, so two screens do
    // not stand in the level together.
    copy.destroy();
    world->runFrame();
  }
}

TEST(ScreenTemplatesTest, TheHudMenuButtonOpensTheInGameMenuAndResumeClosesIt) {
  auto world = levelOne();
  SceneObject pause = world->findByPath("/Hud/Pause");
  ASSERT_TRUE(pause);
  EXPECT_EQ(pause.text()->text, "MENU") << "the button says what it does";
  EXPECT_TRUE(pause.image()->sprite.empty()) << "a plain panel, no missing picture";
  // The menu is part of the level from the start, only inactive, and can be found by its path in
  // that state. The same handle is then used to watch it open and close.
  SceneObject menu = world->findByPath("/Hud/InGameMenu");
  ASSERT_TRUE(menu);
  EXPECT_FALSE(menu.activeInHierarchy());

  world->click(pause);
  world->runFrame();
  EXPECT_TRUE(menu.activeInHierarchy());
  world->click(menu.findChild("Resume"));
  world->runFrame();
  EXPECT_FALSE(menu.activeInHierarchy());

  world->click(pause);
  world->click(menu.findChild("Menu"));
  // Leaving the level takes several frames, so this waits up to five for the main screen and stops
  // as soon as it is there.
  for (int i = 0; i < 5 && !world->findByPath("/Canvas/MainScreen/PLAY"); ++i) world->runFrame();
  EXPECT_TRUE(world->findByPath("/Canvas/MainScreen/PLAY")) << "its menu button leads to the menu";
}

TEST(ScreenTemplatesTest, MenuTilesFromOneTemplateCarryTheirOwnWordsAndCommands) {
  auto game = assetWorld();
  EngineWorld& world = *game;
  ASSERT_TRUE(world.startScene("menu")) << world.lastLoadError();
  world.runFrame();
  struct Tile {
    const char* path;
    const char* label;
    const char* word;
  };
  // A failed ASSERT leaves only this lambda: the remaining tiles of that call are skipped, but the
  // test itself goes on.
  auto check = [&](std::initializer_list<Tile> tiles) {
    for (const Tile t : tiles) {
      SCOPED_TRACE(t.path);
      SceneObject tile = world.findByPath(t.path);
      ASSERT_TRUE(tile);
      EXPECT_EQ(tile.text()->text, t.label);
      ASSERT_NE(tile.script<MenuControl>(), nullptr);
      EXPECT_EQ(tile.script<MenuControl>()->screenName, t.word);
    }
  };
  check({{"/Canvas/MainScreen/PLAY", "PLAY", "next"},
         {"/Canvas/MainScreen/EXPLORE", "EXPLORE", "explore"},
         {"/Canvas/MainScreen/MoreGames", "MORE GAMES", "moregames"},
         {"/Canvas/MainScreen/Rate", "RATE", "rate"},
         {"/Canvas/MainScreen/Quit", "QUIT", "quit"}});
  // The level screen's tiles come to life when it is first shown.
  world.click(world.findByPath("/Canvas/MainScreen/PLAY"));
  // Back carries the same word as PLAY. What "next" switches comes from each tile's own fields, so
  // one command can lead both ways.
  check({{"/Canvas/LevelScreen/level 7", "LEVEL 7", "level 7"},
         {"/Canvas/LevelScreen/Back", "BACK", "next"}});
  // Going back comes first, because Quit belongs to the main screen.
  world.click(world.findByPath("/Canvas/LevelScreen/Back"));
  world.click(world.findByPath("/Canvas/MainScreen/Quit"));
  EXPECT_TRUE(world.app().quitRequested());
}

TEST(ScreenTemplatesTest, ALabelWithNoTextToWriteIntoIsReported) {
  auto world = worldWithScene(R"({"objects": [
    {"name": "Bare", "scripts": [{"class": "ButtonLabel", "fields": {"text": "GO"}}]}]})");
  world->log().setSink({});
  // The label does its work during this frame; Bare has no text, so the log must name the object
  // by its path and quote the words that were lost.
  world->runFrame();
  EXPECT_TRUE(world->log().contains("ButtonLabel on /Bare: no text to write \"GO\" into"));
}

}  // namespace
}  // namespace jr::test
