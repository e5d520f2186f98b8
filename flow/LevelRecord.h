// A level's result as the preferences keep it: the best time in whole milliseconds under
// "BestTime<level>" and the most stars earned under "Stars<level>". Files saved before stars
// existed hold the time only; such a level shows its best time and no stars until it is won
// again.
#pragma once

#include <string>

#include "core/Preferences.h"

namespace jr {

struct LevelRecord {
  int bestMillis = -1;  // -1: never won
  int stars = 0;        // 0: no stars kept (never won, or won before stars were kept)

  bool won() const { return bestMillis >= 0; }
};

std::string bestTimeKey(int level);
std::string starsKey(int level);
LevelRecord readLevelRecord(const Preferences& prefs, int level);

/// Stars for a winning time: 3 within the first threshold, 2 within the second, else 1; 0
/// when the level has no thresholds.
int starsFor(double seconds, float threeStarTime, float twoStarTime);

/// "★★☆": as many filled stars as earned, out of three.
std::string starText(int stars);

}  // namespace jr
