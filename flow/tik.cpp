// tik: the game manager: loads levels through the loading scene, keeps the saved progress counter,
// opens the exit window on the back key, counts fails for the fail-ad cadence, and keeps the screen
// awake.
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
  t.staticField(JR_MEMBER(ll), std::array<bool, kMissionLevelCount>{});
  t.field(JR_MEMBER(retry));
  t.field(JR_MEMBER(test1));
  t.staticField(JR_MEMBER(hideo), false);
  t.field(JR_MEMBER(plos));
  t.staticField(JR_MEMBER(los), 0);
  t.field(JR_MEMBER(nowlev));
  t.field(JR_MEMBER(curLevel));
  t.field(JR_MEMBER(preCloseScreen));
  t.field(JR_MEMBER(isPreClose));
  t.staticField(JR_MEMBER(Instance), nullptr);
  t.field(JR_MEMBER(interstitialPending));
  t.staticField(JR_MEMBER(timenow), 0.0f);
  t.field(JR_MEMBER(toma));
  t.field(JR_MEMBER(totalFails));
  t.field(JR_MEMBER(adPopFailsAmount));
  t.field(JR_MEMBER(admobAccountID));
  t.field(JR_MEMBER(interstitialID));
  t.field(JR_MEMBER(bannerID));
  t.staticField(JR_MEMBER(Loader), nullptr);

  t.operation("loadLevel", &tik::loadLevel);
  t.operation("preCloseResume", &tik::preCloseResume);
  t.operation("loadSaveData", &tik::loadSaveData);
  t.operation("updateSaveData", &tik::updateSaveData);
  t.operation("incLos", &tik::incLos);
  t.operation("incTotalFails", &tik::incTotalFails);
}

}  // namespace jr
