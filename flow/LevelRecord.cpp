/*
 * Reads a level's kept result from the preferences, rates a time and draws the rating as text.
 */
#include "flow/LevelRecord.h"

#include <algorithm>

namespace jr {

std::string bestTimeKey(int level) { return "BestTime" + std::to_string(level); }

std::string starsKey(int level) { return "Stars" + std::to_string(level); }

LevelRecord readLevelRecord(const Preferences& prefs, int level) {
  LevelRecord record;
  const std::string best = bestTimeKey(level);
  // The key's presence is what marks a win: a negative stored time becomes 0 and still counts as
  // won, while a missing key leaves -1.
  if (prefs.hasKey(best)) record.bestMillis = std::max(0, prefs.getInt(best));
  record.stars = std::clamp(prefs.getInt(starsKey(level), 0), 0, 3);
  return record;
}

int starsFor(double seconds, float threeStarTime, float twoStarTime) {
  if (threeStarTime <= 0 || twoStarTime <= 0) return 0;
  // Limits are inclusive: with 60 and 90, 60 s earns 3, 75 s earns 2 and 91 s earns 1.
  if (seconds <= threeStarTime) return 3;
  return seconds <= twoStarTime ? 2 : 1;
}

std::string starText(int stars) {
  std::string text;
  for (int i = 0; i < 3; ++i) text += i < stars ? "\u2605" : "\u2606";
  return text;
}

}  // namespace jr
