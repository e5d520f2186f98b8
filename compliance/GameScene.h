// On a game scene: clears the identity gate's loading panel and its log canvas once the game
// has started.
#pragma once

#include "core/Core.h"

namespace jr {

class GameScene : public SceneScript {
 public:
  void beforeFirstFrame();

  static void describe(ClassTable<GameScene>& t);
};

}  // namespace jr
