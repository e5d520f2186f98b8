/*
 * Turns the end of a press into one action chosen by the command word. runCommand tries level
 * words first and then the fixed words: scene changes go through the game manager, while screen
 * switches, quitting and store pages are handled directly. The store addresses are read once in
 * onCreate, so later changes to the settings do not reach an existing button.
 */
#include "flow/MenuControl.h"

#include <limits>
#include <optional>

#include "analytics/AnalyticsClient.h"
#include "flow/StoreLinks.h"
#include "flow/preclosefix.h"
#include "flow/tik.h"

namespace jr {

namespace {

// Lets a button leave its screen fields unset; the same goes for the cameras below.
void setActive(SceneObject object, bool active) {
  if (object) object.setActive(active);
}

void switchCamera(ViewCamera camera, bool enabled) {
  if (camera) camera->enabled = enabled;
}

}  // namespace

int MenuControl::levelOf(std::string_view word) {
  constexpr std::string_view kPrefix = "level ";
  if (!word.starts_with(kPrefix)) return 0;
  std::string_view digits = word.substr(kPrefix.size());
  // Refusing a leading zero gives each level a single spelling: "level 7" is 7, "level 07" is 0.
  // "level 21" passes here and fails the range check below.
  if (digits.empty() || digits.front() == '0') return 0;
  std::optional<int> n = tik::levelNumber(digits);
  return n && *n >= 1 && *n <= kMissionLevelCount ? *n : 0;
}

void MenuControl::onCreate() {
  moreGamesURL = StoreLinks::moreGames(world().settings());
  curGameURL = StoreLinks::currentGame(world().settings());
}

void MenuControl::beforeFirstFrame() {
  // The object's name wins over any word set in the scene.
  if (object().name() == "EXPLORE") screenName = "explore";
}

void MenuControl::onPointerReleased(const PointerEvent&) { runCommand(); }

void MenuControl::runCommand() {
  const std::string& word = screenName;
  tik* manager = tik::Instance;
  auto needsManager = [&]() {
    if (!manager) world().log().warning("MenuControl: no game manager for \"" + word + "\"");
    return manager != nullptr;
  };

  if (int level = levelOf(word)) {
    if (UiImage image = object().image()) image->color = Rgba::green();
    if (needsManager()) manager->loadLevel(std::to_string(level));
    // levelOf returned 1 to kMissionLevelCount, so the index stays within 0 to kMissionLevelCount
    // - 1.
    tik::ll[level - 1] = true;
  } else if (word == "explore" || word == "menu") {
    if (needsManager()) manager->loadLevel(word);
  } else if (word == "restart" || word == "lvl_restart") {
    // playingLevel falls back to the active scene's name, so a restart also works in a level that
    // was not started through the manager.
    if (needsManager()) manager->loadLevel(manager->playingLevel());
  } else if (word == "lvl_next") {
    if (!needsManager()) return;
    std::optional<int> current = tik::levelNumber(manager->playingLevel());
    // From "4" the next is "5"; a scene without a number for a name gives no value, and the press
    // does nothing. The limit keeps the addition from overflowing.
    if (current && *current < std::numeric_limits<int>::max()) {
      // After the last level there is no next one: the game goes back to the menu.
      const std::string next = std::to_string(*current + 1);
      manager->loadLevel(world().scenes().hasScene(next) ? next : "menu");
    }
  } else if (word == "next") {
    switchCamera(camera_disable, false);
    switchCamera(camera_enable, true);
    setActive(screen_enable, true);
    setActive(screen_disable, false);
  } else if (word == "act") {
    setActive(screen_enable, true);
  } else if (word == "deact") {
    setActive(screen_disable, false);
  } else if (word == "quit") {
    AnalyticsClient::sendEvent(world(), "Backpage button click", "Yes (Quit)", "", 0);
    world().app().quit();
  } else if (word == "rate") {
    AnalyticsClient::sendEvent(world(), "Backpage button click", "Rate", "", 0);
    world().app().openUrl(curGameURL);
  } else if (word == "moregames") {
    world().app().openUrl(moreGamesURL);
  } else if (word == "close_preclose") {
    // Cleared before the manager is checked, so the interface hidden by preclosefix comes back
    // even without one.
    preclosefix::preclose = false;
    if (needsManager()) manager->preCloseResume();
  } else {
    world().log().info("Unknown menu control option!");
  }
}

void MenuControl::describe(ClassTable<MenuControl>& t) {
  t.field(JR_MEMBER(screenName));
  t.field(JR_MEMBER(hoverAudio));
  t.field(JR_MEMBER(camera_enable));
  t.field(JR_MEMBER(camera_disable));
  t.field(JR_MEMBER(screen_enable));
  t.field(JR_MEMBER(screen_disable));
  t.operation("ads", &MenuControl::ads);
}

}  // namespace jr
