#include "flow/tik.h"

#include <charconv>

#include "flow/preCloseWindow.h"

namespace jr {

namespace {
constexpr std::string_view kLoadingScene = "Loading";
constexpr std::string_view kBackKey = "escape";
}  // namespace

std::optional<int> tik::levelNumber(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (char c : name)
    if (c < '0' || c > '9') return std::nullopt;
  int number = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return number;
}

void tik::loadLevel(std::string level) {
  if (isLoading) return;
  SceneLoader& scenes = world().scenes();
  if (!scenes.hasScene(level) || !scenes.hasScene(kLoadingScene)) {
    world().log().warning("tik: cannot load level \"" + level +
                          "\": the build list has no scene \"" +
                          (scenes.hasScene(level) ? std::string(kLoadingScene) : level) +
                          "\"; the game stays where it is");
    return;
  }
  isLoading = true;
  startRoutine(loadingRoutine(level));
  curLevel = level;
  if (level != kLoadingScene && level != "menu" && level != "Menu") {
    if (std::optional<int> n = levelNumber(level); n && nowlev)
      nowlev.pose().setPosition({0, static_cast<float>(*n), 0});
  }
  world().clock().setTimeScale(1);
  isLoading = false;
}

TimedRoutine tik::loadingRoutine(std::string level) {
  // The routine outlives the scene it starts in, so its manager goes along to the loading
  // scene; once a newer manager has taken over, this one steps aside (see onFrame).
  object().keepAcrossSceneLoads();
  carriedAcrossLoads_ = true;
  ++loadsRunning_;
  Loader = this;
  levelLoad_.reset();
  world().scenes().replaceScene(kLoadingScene);
  // The replacement lands at the end of the current frame (for a request made between
  // frames, the coming one); the level is added only once the loading scene is in.
  const long replacedAtEndOf = world().clock().frameCount();
  do {
    co_await nextFrame();
  } while (world().clock().frameCount() <= replacedAtEndOf);

  float loadingTime = 0;
  while (interstitialPending && loadingTime < kLongestInterstitialWait) {
    loadingTime += world().clock().frameTime();
    co_await nextFrame();
  }

  std::shared_ptr<SceneLoadOperation> load = world().scenes().addSceneInBackground(level);
  if (!load) {
    world().log().warning("tik: level \"" + level + "\" could not be started");
  } else {
    levelLoad_ = load;
    while (!load->isDone()) {
      loadingTime += world().clock().frameTime();
      co_await nextFrame();
    }
    if (load->failed()) world().log().warning("tik: level \"" + level + "\" failed to load");
  }

  if (SceneObject loadingScreen = world().findWithTag(kLoadingScene)) loadingScreen.destroy();
  --loadsRunning_;
  // A level that brings its own manager hands it what this one was loading.
  if (Instance && Instance != this && Instance->curLevel.empty()) Instance->curLevel = level;
}

std::string tik::playingLevel() {
  return curLevel.empty() ? world().scenes().activeSceneName() : curLevel;
}

void tik::preCloseResume() {
  isPreClose = false;
  if (preCloseWindow::Instance && preCloseWindow::Instance->selfWindow)
    preCloseWindow::Instance->selfWindow.destroy();
  test1 = world().find("Menu") ? 1 : 0;
  if (!toma) world().clock().setTimeScale(1);
}

void tik::loadSaveData() {
  Preferences& prefs = world().preferences();
  los = prefs.hasKey("los") ? prefs.getInt("los") : 1;
}

void tik::updateSaveData() { world().preferences().setInt("los", los); }

void tik::incLos() {
  ++los;
  updateSaveData();
}

bool tik::shouldDisplayFailAd() const {
  return totalFails > 0 && adPopFailsAmount != 0 && totalFails % adPopFailsAmount == 0;
}

void tik::onCreate() {
  hideo = false;
  timenow = world().clock().timeScale();
  Instance = this;
}

void tik::beforeFirstFrame() { world().screen().sleepTimeout = kNeverSleep; }

void tik::onFrame() {
  if (carriedAcrossLoads_ && loadsRunning_ == 0 && Instance && Instance != this) {
    // A manager kept for a level load that a newer one has replaced: one manager watches
    // the back key at a time.
    object().destroy();
    return;
  }
  hideo = false;
  plos = los;
  // A window still on screen (closing at the end of this frame) also holds the key, so one
  // press never both closes a window and opens the next.
  if (!world().input().keyDown(kBackKey) || isPreClose || preCloseWindow::Instance) return;
  if (world().find("InterstitialWait")) return;
  if (!preCloseScreen) {
    // Pausing without a window to close would leave the game stuck.
    world().log().warning("tik: no preCloseScreen template on \"" + object().name() + "\"");
    return;
  }
  isPreClose = true;
  world().instantiate(preCloseScreen);
  timenow = world().clock().timeScale();
  if (timenow == 0) {
    toma = true;
  } else {
    world().clock().setTimeScale(kPausedTimeScale);
    toma = false;
  }
}

void tik::onDestroy() {
  if (Instance == this) Instance = nullptr;
  if (Loader == this) Loader = nullptr;
}

void tik::describe(ClassTable<tik>& t) {
  t.staticField("ll", &tik::ll, std::array<bool, 20>{});
  t.field("retry", &tik::retry);
  t.field("test1", &tik::test1);
  t.staticField("hideo", &tik::hideo, false);
  t.field("plos", &tik::plos);
  t.staticField("los", &tik::los, 0);
  t.field("nowlev", &tik::nowlev);
  t.field("curLevel", &tik::curLevel);
  t.field("preCloseScreen", &tik::preCloseScreen);
  t.field("isPreClose", &tik::isPreClose);
  t.staticField("Instance", &tik::Instance, nullptr);
  t.field("interstitialPending", &tik::interstitialPending);
  t.staticField("timenow", &tik::timenow, 0.0f);
  t.field("toma", &tik::toma);
  t.field("totalFails", &tik::totalFails);
  t.field("adPopFailsAmount", &tik::adPopFailsAmount);
  t.field("admobAccountID", &tik::admobAccountID);
  t.field("interstitialID", &tik::interstitialID);
  t.field("bannerID", &tik::bannerID);
  t.staticField("Loader", &tik::Loader, nullptr);

  t.operation("loadLevel", &tik::loadLevel);
  t.operation("preCloseResume", &tik::preCloseResume);
  t.operation("loadSaveData", &tik::loadSaveData);
  t.operation("updateSaveData", &tik::updateSaveData);
  t.operation("incLos", &tik::incLos);
  t.operation("incTotalFails", &tik::incTotalFails);
}

}  // namespace jr
