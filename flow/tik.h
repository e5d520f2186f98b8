// The game manager: loads levels through the loading scene, keeps the saved progress counter,
// opens the exit window on the back key, counts fails for the fail-ad cadence, and keeps the
// screen awake.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Core.h"
#include "flow/MissionLevels.h"

namespace jr {

class tik : public SceneScript {
 public:
  static inline std::array<bool, kMissionLevelCount> ll{};  // entry N - 1: the menu started level N
  int retry = 0;                                            // not read
  int test1 = 0;  // 1 when an active "Menu" existed as the exit window last closed
  static inline bool hideo = false;  // cleared on creation and every frame
  int plos = 0;                      // copy of los, taken every frame
  static inline int los = 0;         // saved progress counter; 0 until loadSaveData
  SceneObject nowlev;                // level marker, moved to height N when level N is requested
  std::string curLevel;              // scene name of the level requested last
  ObjectTemplate preCloseScreen;     // the exit window
  bool isPreClose = false;           // the exit window is open
  static inline tik* Instance = nullptr;  // the manager created last
  bool interstitialPending = false;       // holds the start of a level load, at most 3 s
  static inline float timenow = 0;        // time scale at creation and when the window opened
  bool toma = false;                      // the clock was stopped when the window opened
  int totalFails = 0;                     // fails counted by incTotalFails
  int adPopFailsAmount = 3;               // one fail ad every this many fails; 0 for none
  std::string admobAccountID = "xxxxxxxxxxxxxxxx";  // placeholders, not read
  std::string interstitialID = "xx-xxx-xxx-xxxxxxxxxxxxxxxx/xxxxxxxxxx";
  std::string bannerID = "xx-xxx-xxx-xxxxxxxxxxxxxxxx/xxxxxxxxxx";
  static inline tik* Loader = nullptr;  // the manager whose level load started last

  /// Replaces the scene with "Loading", then adds `level` to it in the background. A level
  /// the build list does not have is refused with a warning, and nothing changes.
  void loadLevel(std::string level);
  /// Closes the exit window and lets the clock run again (unless it was stopped).
  void preCloseResume();
  void loadSaveData();
  void updateSaveData();
  void incLos();
  int getLos() const { return los; }
  void incTotalFails() { ++totalFails; }
  bool shouldDisplayFailAd() const;

  /// How far this manager's level load has got, as the load reports it: 0 until it starts,
  /// 1 once the level is in.
  float loadProgress() const { return levelLoad_ ? levelLoad_->progress() : 0.0f; }

  /// The level being played: the one requested last or, for a level started directly (a
  /// scene named on the command line, by build name or by file), the scene loaded.
  std::string playingLevel();

  /// The number a level name stands for: plain decimal digits only.
  static std::optional<int> levelNumber(std::string_view name);

  void onCreate();
  void beforeFirstFrame();
  void onFrame();
  void onDestroy();

  static void describe(ClassTable<tik>& t);

  static constexpr float kLongestInterstitialWait = 3;  // seconds of frame time
  static constexpr float kPausedTimeScale = 0.0001f;    // all but stops the game

 private:
  TimedRoutine loadingRoutine(std::string level);

  bool isLoading = false;                          // set during one loadLevel call
  bool carriedAcrossLoads_ = false;                // kept its object alive for a level load
  int loadsRunning_ = 0;                           // loading routines not yet ended
  std::shared_ptr<SceneLoadOperation> levelLoad_;  // the background load started last
};

}  // namespace jr
