// How many mission levels the game has: scenes "1" to this, one button each on the menu's level
// screen, one entry each in the manager's record of levels started.
#pragma once

namespace jr {

inline constexpr int kMissionLevelCount = 20;

}  // namespace jr
