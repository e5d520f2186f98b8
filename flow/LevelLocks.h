// The menu's level screen: a level above the saved progress shows locked (greyed, its lock
// label shown) and its button does nothing; the open ones start, and one won before shows
// its stars and best time.
#pragma once

#include <string>

#include "core/Core.h"

namespace jr {

class LevelLocks : public SceneScript {
 public:
  Rgba openColor = Rgba::white();                  // an open level's button
  Rgba lockedColor = {0.42f, 0.44f, 0.5f, 0.8f};   // a locked level's button
  Rgba openTextColor = {0.08f, 0.1f, 0.22f, 1};    // an open level's number
  Rgba lockedTextColor = {0.2f, 0.22f, 0.27f, 1};  // a locked level's number, faded
  std::string lockLabel = "Lock";                  // the child shown on a locked button only
  std::string starsLabel = "Stars";                // the child that shows a won level's stars
  std::string bestLabel = "Best";                  // the child that shows its best time

  /// Reads the saved progress again and shows every level button open or locked.
  void refresh();

  /// Level 1 is always open; the others up to the saved progress.
  static bool isOpen(int level, int progress) { return level <= (progress > 1 ? progress : 1); }

  void onEnabled();

  static void describe(ClassTable<LevelLocks>& t);

 private:
  void showRecord(SceneObject button, int level, bool open);
};

}  // namespace jr
